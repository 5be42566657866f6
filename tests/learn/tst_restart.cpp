// Progress kept across a restart of the built program, as a person sees it: under a real X
// display the program is driven with xdotool into a section, two questions on, and back to
// the section menu; started again on the same baza.db, its section menu shows "3 / 5".
// The second run reports what its last screen showed (--dump-screen-on-exit).
#include <FolderCopy.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Title = QStringLiteral("Vialto B - wersja 2007");

QString Delivered(const QString &relative)
{
    return qEnvironmentVariable("VIALTO_PROGRAM_DIR") + relative;
}

// The built program on one X display, and the mouse.
class Driver
{
public:
    Driver(QString display, QString xdotool)
        : m_xdotool(std::move(xdotool))
    {
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("DISPLAY"), display);
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }

    QString Run(const QStringList &arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(m_environment);
        process.start(m_xdotool, arguments);
        process.waitForFinished(10000);
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    bool WindowShown(const QString &name) const
    {
        return !Run({"search", "--onlyvisible", "--name", QStringLiteral("^%1$").arg(name)}).isEmpty();
    }

    QSize Display() const
    {
        const QStringList size = Run({"getdisplaygeometry"}).split(QLatin1Char(' '));
        return size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt()) : QSize();
    }

    // A click at a point of a window of the given size centred in the panel below the banner.
    void ClickOnScreen(const QSize &screen, int x, int y) const
    {
        const QSize display = Display();
        Click((display.width() - screen.width()) / 2 + x, 64 + (display.height() - 64 - screen.height()) / 2 + y);
    }

    // OK of the message window, centred over the full-screen main window.
    void ClickMessageOk() const
    {
        const QSize display = Display();
        Click((display.width() - 348) / 2 + 173, (display.height() - 180) / 2 + 143);
    }

    void Click(int x, int y) const
    {
        Run({"mousemove", QString::number(x), QString::number(y), "click", "1"});
        QTest::qWait(700);
    }

    void Start(QProcess &program, const QStringList &arguments) const
    {
        program.setProcessEnvironment(m_environment);
        program.start(qEnvironmentVariable("VIALTO_PROGRAM_DIR") + QStringLiteral("vialto"), arguments);
    }

private:
    QString m_xdotool;
    QProcessEnvironment m_environment;
};

const QSize Frame(620, 455);
const QSize LearningScreen(788, 524);

} // namespace

class TestRestart : public QObject
{
    Q_OBJECT

private slots:
    void progressSurvivesARestart();
};

void TestRestart::progressSurvivesARestart()
{
    const QString display = qEnvironmentVariable("VIALTO_TEST_DISPLAY");
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (display.isEmpty() || xdotool.isEmpty())
        QSKIP("needs VIALTO_TEST_DISPLAY and xdotool");

    // A program folder of its own: the delivered data and database, one section of five.
    QTemporaryDir folder;
    const QString programFolder = folder.path() + QLatin1Char('/');
    QVERIFY(FolderCopy::Copy(Delivered(QStringLiteral("Dane")), programFolder + QStringLiteral("Dane")));
    QVERIFY(QFile::copy(Delivered(QStringLiteral("baza.db")), programFolder + QStringLiteral("baza.db")));
    QFile(programFolder + QStringLiteral("baza.db")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QFile::copy(Delivered(QStringLiteral("img.db")), programFolder + QStringLiteral("img.db"));
    QFile list(programFolder + QStringLiteral("Dane/Nauka/Działy.ini"));
    QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    list.write("[B]\r\nRazem=1\r\nC1=Pr\xF3\x62\x61\r\nF1=proba.txt\r\n"); // "Próba" in Windows-1250
    list.close();
    QFile set(programFolder + QStringLiteral("Dane/Nauka/proba.txt"));
    QVERIFY(set.open(QIODevice::WriteOnly | QIODevice::Truncate));
    set.write("1\r\n2\r\n3\r\n4\r\n5\r\n");
    set.close();

    const Driver driver(display, xdotool);
    const QStringList folderArguments{QStringLiteral("--program-folder"), programFolder};

    // First run: NAUKA, START, the section, Dalej twice (each verdict answered), "Zmień dział".
    {
        QProcess program;
        driver.Start(program, folderArguments);
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(driver.WindowShown(Title), 30000);
        QTest::qWait(500);
        driver.ClickOnScreen(Frame, 410, 360); // NAUKA
        driver.ClickOnScreen(Frame, 310, 354); // START (F8)
        driver.ClickOnScreen(Frame, 297, 142); // the first section's row
        for (int step = 0; step < 2; ++step) {
            driver.ClickOnScreen(LearningScreen, 714, 145); // Dalej
            QTRY_VERIFY_WITH_TIMEOUT(driver.WindowShown(QStringLiteral("Nauka")), 10000);
            driver.ClickMessageOk();
            QTRY_VERIFY_WITH_TIMEOUT(!driver.WindowShown(QStringLiteral("Nauka")), 10000);
        }
        driver.ClickOnScreen(LearningScreen, 714, 230); // Zmień dział
        driver.ClickOnScreen(Frame, 526, 427);          // ZAKOŃCZ PROGRAM
        // The clicks' waits may already have seen it end.
        QTRY_COMPARE_WITH_TIMEOUT(program.state(), QProcess::NotRunning, 20000);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(programFolder + QStringLiteral("baza.db"));
        QVERIFY(db.open());
        QSqlQuery query(QStringLiteral("SELECT pytanie FROM nauka WHERE user_id = 1 AND zestaw = 'proba.txt'"), db);
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 3);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));

    // Second run on the same baza.db: NAUKA, START, and the program ends on the section menu.
    const QString dump = folder.filePath(QStringLiteral("screen.txt"));
    {
        QProcess program;
        driver.Start(program, folderArguments + QStringList{QStringLiteral("--dump-screen-on-exit"), dump});
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(driver.WindowShown(Title), 30000);
        QTest::qWait(500);
        driver.ClickOnScreen(Frame, 410, 360); // NAUKA
        driver.ClickOnScreen(Frame, 310, 354); // START (F8)
        driver.ClickOnScreen(Frame, 526, 427); // ZAKOŃCZ PROGRAM
        // The clicks' waits may already have seen it end.
        QTRY_COMPARE_WITH_TIMEOUT(program.state(), QProcess::NotRunning, 20000);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
    QFile shown(dump);
    QVERIFY(shown.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(shown.readAll()).split(QLatin1Char('\n'));
    QVERIFY2(lines.contains(QStringLiteral("screen=TNaukaDzialMenuForm")), qPrintable(lines.join(QLatin1Char('|'))));
    QVERIFY(lines.contains(QStringLiteral("_b1=  Próba")));
    QVERIFY(lines.contains(QStringLiteral("_i1=3 / 5")));
}

QTEST_GUILESS_MAIN(TestRestart)
#include "tst_restart.moc"
