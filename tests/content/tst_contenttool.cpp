#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run runTool(const QStringList &args)
{
    QProcess process;
    process.start(qEnvironmentVariable("VIALTO_TOOLS_DIR") + "/vialto-content", args);
    process.waitForFinished(30000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestContentTool : public QObject
{
    Q_OBJECT

private slots:
    void printsAQuestionOfABankFile();
    void printsEmptyTextsForUnknownNumbers();
    void missingFilesAreErrors_data();
    void missingFilesAreErrors();
    void drawsASet();
    void drawPrintsWhatTheExamRunsWith_data();
    void drawPrintsWhatTheExamRunsWith();
};

void TestContentTool::printsAQuestionOfABankFile()
{
    const Run run =
        runTool({"question", "5", "--bank", qEnvironmentVariable("VIALTO_TEST_DATA") + "/content/bank.cp1250.ini"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out,
             QStringLiteral("Number=5\nQ=Czy wolno zawracać na autostradzie?\nA1=Tak.\nA2=Nie.\n"
                            "A3=Tylko w nocy.\nV1=0\nV2=1\nV3=0\nImg=A0005\n"));
}

void TestContentTool::printsEmptyTextsForUnknownNumbers()
{
    const Run run = runTool({"question", "434"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("Number=434\nQ=\nA1=\nA2=\nA3=\nV1=0\nV2=0\nV3=0\nImg=\n"));
}

void TestContentTool::missingFilesAreErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("bank file") << QStringList{"question", "1", "--bank", "/nonexistent/bank.ini"};
    QTest::newRow("program folder") << QStringList{"draw", "--program-folder", "/nonexistent"};
    QTest::newRow("category out of range") << QStringList{"draw", "--category", "9"};
    QTest::newRow("picture sources") << QStringList{"check", "--pictures", "/nonexistent"};
    QTest::newRow("a minimum that is no number") << QStringList{"check", "--minimum-questions", "many"};
    QTest::newRow("review without its page") << QStringList{"review"};
    QTest::newRow("review of a missing folder")
        << QStringList{"review", "--program-folder", "/nonexistent", "out.html"};
}

void TestContentTool::missingFilesAreErrors()
{
    QFETCH(QStringList, args);
    const Run run = runTool(args);
    QVERIFY(run.exitCode != 0);
    QVERIFY(run.out.isEmpty());
    QVERIFY(!run.err.isEmpty());
}

void TestContentTool::drawsASet()
{
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/Dane/Egzamin");
    QFile info(dir.path() + "/Dane/Egzamin/Info.ini");
    QVERIFY(info.open(QIODevice::WriteOnly));
    info.write("[B]\r\nCzas=0x1E\r\nPyta\xf1=2\r\n");
    info.close();
    QFile set(dir.path() + "/Dane/Egzamin/B_1.txt");
    QVERIFY(set.open(QIODevice::WriteOnly));
    set.close();

    const Run run = runTool({"draw", "--program-folder", dir.path()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QString("seconds=1800\nquestions=2\nset=1\nfile=%1/Dane/Egzamin/B_1.txt\n").arg(dir.path()));
}

// The settings as the exam fits them to its screen and clock, not as written.
void TestContentTool::drawPrintsWhatTheExamRunsWith_data()
{
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<QString>("printed");
    QTest::newRow("as written") << QByteArray("Czas=20\r\nPyta\xf1=30") << "seconds=1200\nquestions=30\n";
    QTest::newRow("more questions than the grid") << QByteArray("Czas=20\r\nPyta\xf1=500")
                                                  << "seconds=1200\nquestions=36\n";
    QTest::newRow("no questions") << QByteArray("Czas=20\r\nPyta\xf1=-3") << "seconds=1200\nquestions=18\n";
    QTest::newRow("no time") << QByteArray("Czas=0\r\nPyta\xf1=18") << "seconds=1500\nquestions=18\n";
    QTest::newRow("more than a day") << QByteArray("Czas=99999\r\nPyta\xf1=18") << "seconds=86400\nquestions=18\n";
}

void TestContentTool::drawPrintsWhatTheExamRunsWith()
{
    QFETCH(QByteArray, info);
    QFETCH(QString, printed);
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/Dane/Egzamin");
    QFile file(dir.path() + "/Dane/Egzamin/Info.ini");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[B]\r\n" + info + "\r\n");
    file.close();
    const Run run = runTool({"draw", "--program-folder", dir.path()});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith(printed), qPrintable(run.out));
}

QTEST_GUILESS_MAIN(TestContentTool)
#include "tst_contenttool.moc"
