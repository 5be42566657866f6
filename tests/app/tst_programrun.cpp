// The built program as a person starts it: a whole run to the first paint of the main
// menu, and under a real X display a click on "ZAKOŃCZ PROGRAM" that ends it.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString ProgramFile()
{
    return qEnvironmentVariable("VIALTO_PROGRAM_DIR") + QStringLiteral("vialto");
}

QString RunTool(const QString &tool, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

class TestProgramRun : public QObject
{
    Q_OBJECT

private slots:
    void runReachesMainMenu();
    void runWithoutPrintingLibraryReachesMainMenu_data();
    void runWithoutPrintingLibraryReachesMainMenu();
    void endButtonEndsProgramUnderX();
};

void TestProgramRun::runReachesMainMenu()
{
    QProcess program;
    program.start(ProgramFile(), {QStringLiteral("--quit-on-first-paint")});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void TestProgramRun::runWithoutPrintingLibraryReachesMainMenu_data()
{
    QTest::addColumn<bool>("junkLibrary");
    QTest::newRow("no libprintmill.so") << false;
    QTest::newRow("libprintmill.so not a library") << true;
}

// The printing library is loaded when a sheet is printed: without it, or with a broken one,
// the program starts and reaches the main menu without a word (a message window would hold
// the run before its first paint).
void TestProgramRun::runWithoutPrintingLibraryReachesMainMenu()
{
    QFETCH(bool, junkLibrary);
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("vialto"));
    QVERIFY(QFile::copy(ProgramFile(), program));
    if (junkLibrary) {
        QFile junk(folder.filePath(QStringLiteral("libprintmill.so")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a shared library\n");
    }
    QProcess run;
    run.start(program,
              {QStringLiteral("--quit-on-first-paint"), QStringLiteral("--program-folder"),
               qEnvironmentVariable("VIALTO_PROGRAM_DIR")});
    QVERIFY2(run.waitForStarted(), qPrintable(run.errorString()));
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
}

void TestProgramRun::endButtonEndsProgramUnderX()
{
    const QString display = qEnvironmentVariable("VIALTO_TEST_DISPLAY");
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (display.isEmpty() || xdotool.isEmpty())
        QSKIP("needs VIALTO_TEST_DISPLAY and xdotool");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(ProgramFile(), {});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));

    // The main window appears once the splash's second has passed.
    QString window;
    QTRY_VERIFY_WITH_TIMEOUT(
        !(window = RunTool(xdotool, {"search", "--onlyvisible", "--name", "^Vialto B - wersja 2007$"}, environment))
             .isEmpty(),
        30000);
    const QStringList size = RunTool(xdotool, {"getdisplaygeometry"}, environment).split(QLatin1Char(' '));
    QCOMPARE(size.size(), 2);
    // The menu is centred in the panel below the 64-pixel banner; its end button sits at
    // 448, 415 and is 157 x 25.
    const int left = (size[0].toInt() - 620) / 2;
    const int top = 64 + (size[1].toInt() - 64 - 455) / 2;
    RunTool(xdotool, {"mousemove", QString::number(left + 448 + 78), QString::number(top + 415 + 12), "click", "1"},
            environment);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestProgramRun)
#include "tst_programrun.moc"
