// The export of a result sheet: the file name, a file written whole or not at all, and the
// road from the export folder to "Kopia" with its messages, also when the export folder's disk
// is full.
#include "SmallDisk.h"

#include <Clock.h>
#include <ResultExport.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Told
{
    QStringList captions;
    QStringList messages;
    ResultExport::Tell Tell()
    {
        return [this](const QString &caption, const QString &message) {
            captions << caption;
            messages << message;
        };
    }
};

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

const QString Floppy = QStringLiteral("Włóż czystą dyskietkę do napędu A. Następnie naciśnij przycisk OK.");
const QString FloppyFailed =
    QStringLiteral("Wystąpił błąd podczas zapisu danych na dyskietce. Dane zostaną zapisane w katalogu \"kopia\".");
const QString KopiaFailed = QStringLiteral("Wystąpił błąd podczas zapisu danych w katalogu \"kopia\".");

} // namespace

class TestResultExport : public QObject
{
    Q_OBJECT

private slots:
    void fileName_data();
    void fileName();
    void writtenWholeOrNotAtAll();
    void road_data();
    void road();
    void fullExportFolder_data();
    void fullExportFolder();
};

void TestResultExport::fileName_data()
{
    QTest::addColumn<int>("user");
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::newRow("example") << 7 << QDateTime(QDate(2007, 3, 5), QTime(14, 15, 30)) << 42 << "7_05032007141530_42.weo";
    QTest::newRow("midnight, hour 00") << 1 << QDateTime(QDate(2026, 12, 31), QTime(0, 0, 9)) << 0
                                       << "1_31122026000009_0.weo";
    QTest::newRow("afternoon, hour 23") << 12 << QDateTime(QDate(2010, 1, 2), QTime(23, 59, 59)) << 98
                                        << "12_02012010235959_98.weo";
}

void TestResultExport::fileName()
{
    QFETCH(int, user);
    QFETCH(QDateTime, when);
    QFETCH(int, number);
    QFETCH(QString, name);
    QCOMPARE(ResultExport::FileName(user, when, number), name);
}

void TestResultExport::writtenWholeOrNotAtAll()
{
    QTemporaryDir dir;
    const QByteArray sheet("<html>\r\n</html>\r\n");
    QVERIFY(ResultExport::WriteWhole(dir.path(), QStringLiteral("1_x.weo"), sheet));
    QFile written(dir.filePath(QStringLiteral("1_x.weo")));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), sheet);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary file left

    // Folders that cannot be written: nothing is written and nothing is created.
    WriteFile(dir.filePath(QStringLiteral("plik")), "x");
    QVERIFY(!ResultExport::WriteWhole(dir.filePath(QStringLiteral("plik/pod")), QStringLiteral("a.weo"), sheet));
    QVERIFY(!ResultExport::WriteWhole(dir.filePath(QStringLiteral("plik")), QStringLiteral("a.weo"), sheet));
    QVERIFY(!ResultExport::WriteWhole(dir.filePath(QStringLiteral("brak")), QStringLiteral("a.weo"), sheet));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("brak"))));
    QVERIFY(!ResultExport::WriteWhole(QString(), QStringLiteral("a.weo"), sheet));
}

void TestResultExport::road_data()
{
    QTest::addColumn<QString>("exportFolder");
    QTest::addColumn<bool>("kopiaIsAFile");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("the export folder") << "dyskietka" << false << int(ResultExport::Outcome::ExportFolder)
                                       << QStringList{Floppy};
    QTest::newRow("no export folder: Kopia, made")
        << "brak" << false << int(ResultExport::Outcome::Fallback) << QStringList{Floppy, FloppyFailed};
    QTest::newRow("below a regular file: Kopia")
        << "plik/dyskietka" << false << int(ResultExport::Outcome::Fallback) << QStringList{Floppy, FloppyFailed};
    // No export folder set (at home): no diskette to ask for and no failure to tell.
    QTest::newRow("empty setting: Kopia without a word")
        << "" << false << int(ResultExport::Outcome::Fallback) << QStringList{};
    QTest::newRow("blank setting: Kopia without a word")
        << "  " << false << int(ResultExport::Outcome::Fallback) << QStringList{};
    QTest::newRow("empty setting, Kopia a regular file: lost")
        << "" << true << int(ResultExport::Outcome::Lost) << QStringList{KopiaFailed};
    QTest::newRow("Kopia a regular file: lost")
        << "brak" << true << int(ResultExport::Outcome::Lost) << QStringList{Floppy, FloppyFailed, KopiaFailed};
}

void TestResultExport::road()
{
    QFETCH(QString, exportFolder);
    QFETCH(bool, kopiaIsAFile);
    QFETCH(int, outcome);
    QFETCH(QStringList, messages);
    QTemporaryDir program;
    const QString folder = program.path() + QLatin1Char('/');
    QDir(folder).mkdir(QStringLiteral("dyskietka"));
    WriteFile(folder + QStringLiteral("plik"), "x");
    if (kopiaIsAFile)
        WriteFile(folder + QStringLiteral("Kopia"), "x");
    ManualClock clock(QDateTime(QDate(2007, 3, 5), QTime(14, 15, 30)));
    const auto random = RandomSource::Seeded(1);
    Told told;

    const ResultExport::Result result =
        ResultExport::Export("sheet\r\n", 7, exportFolder, folder, clock, *random, told.Tell());
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(told.messages, messages);
    if (messages.size() > 1)
        QCOMPARE(told.captions.at(1), QStringLiteral("Zapis na dysku A"));
    if (messages.size() > 2)
        QCOMPARE(told.captions.at(2), QStringLiteral("Zapis w katalogu \"kopia\""));
    if (result.outcome == ResultExport::Outcome::Lost) {
        QVERIFY(result.path.isEmpty());
        return;
    }
    QVERIFY(result.path.startsWith(
        folder
        + (outcome == int(ResultExport::Outcome::Fallback) ? QStringLiteral("Kopia/") : QStringLiteral("dyskietka/"))));
    QVERIFY(QFileInfo(result.path).fileName().startsWith(QStringLiteral("7_05032007141530_")));
    QFile file(result.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("sheet\r\n"));
}

void TestResultExport::fullExportFolder_data()
{
    QTest::addColumn<int>("sheetSize");
    QTest::addColumn<qint64>("freeBytes");
    QTest::newRow("a sheet smaller than the write buffer, disk full") << 3000 << qint64(0);
    QTest::newRow("a sheet larger than the free space") << 20000 << qint64(8192);
}

void TestResultExport::fullExportFolder()
{
    QFETCH(int, sheetSize);
    QFETCH(qint64, freeBytes);
    SmallDisk disk;
    if (!disk.Mounted())
        QSKIP("mounting a tmpfs is not permitted here");
    disk.FillUp(freeBytes);
    QTemporaryDir program;
    const QString folder = program.path() + QLatin1Char('/');
    ManualClock clock(QDateTime(QDate(2007, 3, 5), QTime(14, 15, 30)));
    const std::unique_ptr<RandomSource> random = RandomSource::Seeded(1);
    Told told;
    const QByteArray sheet(sheetSize, 'x');
    const ResultExport::Result result =
        ResultExport::Export(sheet, 7, disk.Path(), folder, clock, *random, told.Tell());

    QCOMPARE(result.outcome, ResultExport::Outcome::Fallback);
    QCOMPARE(told.messages, (QStringList{Floppy, FloppyFailed}));
    QCOMPARE(told.captions.last(), QStringLiteral("Zapis na dysku A"));
    QCOMPARE(disk.Files(), QStringList()); // no 0-byte or short sheet, no temporary file
    QFile kept(result.path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), sheet);
}

QTEST_MAIN(TestResultExport)
#include "tst_resultexport.moc"
