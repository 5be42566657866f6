#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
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

// A program folder with a bank of today's exam form: `basic` basic questions numbered from 1
// and `specialist` specialist ones from 101; a question without points when `points` is
// false. Question 1 has a picture, 101 a film; the last block is broken.
QString exam32Folder(const QTemporaryDir &dir, int basic, int specialist, bool points = true)
{
    QByteArray text = "format=vialto-exam32\nversion=1\nsource=own32\n\n";
    const auto weight = [&](int i, int threes, int twos) { return i < threes ? 3 : i < threes + twos ? 2 : 1; };
    for (int i = 0; i < basic; ++i) {
        text += QString("number=%1\nkind=basic\ntext=P%1?\nanswer=%2\n").arg(i + 1).arg(i % 2 ? 'N' : 'T').toUtf8();
        if (points)
            text += "points=" + QByteArray::number(weight(i, 10, 6)) + "\n";
        text += i == 0 ? "media=1.jpg\n\n" : "\n";
    }
    for (int i = 0; i < specialist; ++i) {
        text += QString("number=%1\nkind=specialist\ntext=S?\na=x\nb=y\nc=z\nanswer=%2\n")
                    .arg(101 + i)
                    .arg(QChar('A' + i % 3))
                    .toUtf8();
        if (points)
            text += "points=" + QByteArray::number(weight(i, 6, 4)) + "\n";
        text += i == 0 ? "media=101.mp4\n\n" : "\n";
    }
    text += "number=999\nkind=basic\ntext=bez odpowiedzi\n";
    QDir().mkpath(dir.path() + "/Dane/Egzamin32");
    QFile file(dir.path() + "/Dane/Egzamin32/pytania.txt");
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(text);
    return dir.path();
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
    void exam32ListsTheInstalledBank();
    void exam32DrawsByTheForm();
    void exam32ExplainsWhatStopsIt_data();
    void exam32ExplainsWhatStopsIt();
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

void TestContentTool::exam32ListsTheInstalledBank()
{
    QTemporaryDir dir;
    const Run run = runTool({"exam32", "list", "--program-folder", exam32Folder(dir, 2, 1)});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out,
             QStringLiteral("1\tbasic\t3\tT\t1.jpg\n"
                            "2\tbasic\t3\tN\t-\n"
                            "101\tspecialist\t3\tA\t101.mp4\n"));
    // The broken block is named on the error stream, with its line.
    QCOMPARE(run.err, QStringLiteral("vialto-content: pytania.txt:28: pytanie 999: brak odpowiedzi (answer)\n"));

    QTemporaryDir unweighted;
    const Run without = runTool({"exam32", "list", "--program-folder", exam32Folder(unweighted, 1, 0, false)});
    QCOMPARE(without.out, QStringLiteral("1\tbasic\t-\tT\t1.jpg\n"));
}

void TestContentTool::exam32DrawsByTheForm()
{
    QTemporaryDir dir;
    const QString folder = exam32Folder(dir, 24, 14, false);
    const Run run = runTool({"exam32", "draw", "--program-folder", folder, "--seed", "5"});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 32);
    QMap<QString, int> places; // "basic 3" -> how many
    QSet<QString> numbers;
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList columns = lines[i].split('\t');
        QCOMPARE(columns.size(), 5);
        QCOMPARE(columns[1], i < 20 ? QStringLiteral("basic") : QStringLiteral("specialist"));
        QVERIFY(QStringList({"1", "2", "3"}).contains(columns[2])); // the points the draw gives
        QVERIFY((i < 20 ? QStringLiteral("TN") : QStringLiteral("ABC")).contains(columns[3]));
        QVERIFY(columns[4] == "-" || columns[4] == columns[0] + (i < 20 ? ".jpg" : ".mp4"));
        ++places[columns[1] + ' ' + columns[2]];
        numbers.insert(columns[0]);
    }
    QCOMPARE(numbers.size(), 32);
    QCOMPARE(places,
             (QMap<QString, int>{{"basic 3", 10},
                                 {"basic 2", 6},
                                 {"basic 1", 4},
                                 {"specialist 3", 6},
                                 {"specialist 2", 4},
                                 {"specialist 1", 2}}));
    QCOMPARE(runTool({"exam32", "draw", "--program-folder", folder, "--seed", "5"}).out, run.out);
    QVERIFY(runTool({"exam32", "draw", "--program-folder", folder, "--seed", "6"}).out != run.out);
}

void TestContentTool::exam32ExplainsWhatStopsIt_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("basic");
    QTest::addColumn<QString>("error");
    QTest::newRow("bank too small") << QStringList{"draw"} << 19
                                    << "Nie można rozpocząć egzaminu: bank pytań kategorii B ma tylko 19 pytań "
                                       "podstawowych (potrzeba 20).";
    QTest::newRow("no bank") << QStringList{"list"} << -1 << "no readable bank of the 32-question exam";
    QTest::newRow("a seed that is no number") << QStringList{"draw", "--seed", "jutro"} << 20 << "--seed";
    QTest::newRow("unknown command") << QStringList{"show"} << 20 << "usage:";
    QTest::newRow("seed for the list") << QStringList{"list", "--seed", "1"} << 20 << "usage:";
}

void TestContentTool::exam32ExplainsWhatStopsIt()
{
    QFETCH(QStringList, args);
    QFETCH(int, basic);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString folder = basic < 0 ? dir.path() : exam32Folder(dir, basic, 12);
    const Run run = runTool(QStringList{"exam32"} + args + QStringList{"--program-folder", folder});
    QVERIFY(run.exitCode != 0);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
}

// The settings as the exam fits them to its screen and clock, not as written.
void TestContentTool::drawPrintsWhatTheExamRunsWith_data()
{
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<QString>("printed");
    QTest::newRow("as written") << QByteArray("Czas=20\r\nPyta\xf1=30") << "seconds=1200\nquestions=30\n";
    QTest::newRow("more questions than the grid")
        << QByteArray("Czas=20\r\nPyta\xf1=500") << "seconds=1200\nquestions=36\n";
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
