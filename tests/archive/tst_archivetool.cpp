// vialto-archive as a maintainer runs it: pack a folder, list, extract and verify it, byte
// for byte, and every failure reported with the archive's message.
#include "ArchiveBuilder.h"
#include "TEncryptedArchive.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>

using namespace ArchiveBuilder;

class TestArchiveTool : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void failures_data();
    void failures();
    void listKeepsItsColumns();
    void startRemovesFoldersOfStoppedRuns();

private:
    struct Result
    {
        int exitCode = -1;
        QByteArray out;
        QString err;
    };
    static Result Run(const QStringList &arguments);
};

TestArchiveTool::Result TestArchiveTool::Run(const QStringList &arguments)
{
    QProcess process;
    process.start(qEnvironmentVariable("VIALTO_TOOLS_DIR") + "/vialto-archive", arguments);
    if (!process.waitForFinished(60000))
        qFatal("vialto-archive did not finish");
    Result result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

void TestArchiveTool::roundTrip_data()
{
    QTest::addColumn<bool>("plain");
    QTest::newRow("enciphered") << false;
    QTest::newRow("plain") << true;
}

void TestArchiveTool::roundTrip()
{
    QFETCH(bool, plain);
    QTemporaryDir work;
    const QString folder = work.filePath("pictures");
    QVERIFY(QDir().mkdir(folder));
    const QMap<QString, QByteArray> files = {
        {"A0001.jpg", Noise(30000, 1)},
        {"b.txt", QByteArray("tekst\n").repeated(500)},
        {QString::fromUtf8("Żaba.jpg"), Noise(700, 2)},
        {"large.bin", Noise(1200000, 3)},
        {"z-first.jpg", Noise(100, 4)},
    };
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        WriteFile(folder + "/" + it.key(), it.value());

    const QString archivePath = work.filePath("img.db");
    QStringList pack = {"pack",   archivePath, folder, "--first", "z-first.jpg", "--user", "Jan Kowalski:instruktor",
                        "--user", "Ewa:"};
    if (plain)
        pack << "--plain";
    const Result packed = Run(pack);
    QCOMPARE(packed.err, QString());
    QCOMPARE(packed.exitCode, 0);

    const Result listed = Run({"list", archivePath});
    QCOMPARE(listed.exitCode, 0);
    const QStringList lines = QString::fromUtf8(listed.out).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), files.size());
    QCOMPARE(lines[0].section('\t', 1, 1), QStringLiteral("z-first.jpg"));
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split('\t');
        QCOMPARE(fields.size(), 5);
        QCOMPARE(fields[0].toInt(), i);
        QVERIFY2(files.contains(fields[1]), qPrintable(fields[1]));
        QCOMPARE(fields[2].toLongLong(), files[fields[1]].size());
        QVERIFY(fields[3].toLongLong() > 0);
        QCOMPARE(fields[4], plain ? QStringLiteral("0") : QStringLiteral("1"));

        const QString outPath = work.filePath(QStringLiteral("out%1").arg(i));
        const Result byIndex = Run({"extract", archivePath, QStringLiteral("#%1").arg(i), "-o", outPath});
        QCOMPARE(byIndex.exitCode, 0);
        QVERIFY(ReadFile(outPath) == files[fields[1]]);
        if (i > 0) { // the first member is never found by name
            const Result byName = Run({"extract", archivePath, fields[1].toUpper()});
            QCOMPARE(byName.exitCode, 0);
            QVERIFY(byName.out == files[fields[1]]);
        }
    }

    const Result verified = Run({"verify", archivePath});
    QCOMPARE(verified.err, QString());
    QCOMPARE(verified.exitCode, 0);

    TEncryptedArchive archive;
    archive.Open(archivePath);
    QCOMPARE(archive.Users().size(), size_t(2));
    QCOMPARE(archive.Users()[0].Name, QStringLiteral("Jan Kowalski"));
    QCOMPARE(archive.Users()[0].Item.Data, QByteArray("instruktor"));
    QCOMPARE(archive.Users()[1].Name, QStringLiteral("Ewa"));
}

void TestArchiveTool::failures_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message");
    QTest::newRow("extract from a missing archive") << "missing"
                                                    << "Brak pliku w archiwum";
    QTest::newRow("extract the first member by name") << "first by name"
                                                      << "Brak pliku w archiwum";
    QTest::newRow("extract an index past the end") << "index"
                                                   << "Brak pliku w archiwum";
    QTest::newRow("verify a damaged archive") << "damaged"
                                              << "Przekłamanie w pliku";
    QTest::newRow("list a file of another format") << "signature"
                                                   << "Niepoprawny format pliku";
    QTest::newRow("pack an empty file") << "empty member"
                                        << "Pusty plik: empty.jpg";
    // Files that cannot be members stop the packing; none is left out without a word.
    QTest::newRow("pack a name that is not valid in the file system's encoding")
        << "undecodable name"
        << "Nazwy pliku nie można zapisać w archiwum";
    QTest::newRow("pack a name outside Windows-1250") << "foreign name"
                                                      << "Nazwy pliku nie można zapisać w archiwum";
    QTest::newRow("pack a FIFO") << "fifo"
                                 << "not a regular file";
    QTest::newRow("pack a link to /dev/zero") << "device"
                                              << "not a regular file";
    QTest::newRow("pack a file above the member cap") << "large member"
                                                      << "Za duży plik: large.jpg";
    // Members sharing their stored bytes would let verify unpack the same bytes without end.
    QTest::newRow("verify members whose stored bytes overlap") << "overlap"
                                                               << "Błąd w strukturze pliku";
}

void TestArchiveTool::failures()
{
    QFETCH(QString, situation);
    QFETCH(QString, message);
    QTemporaryDir work;
    const QString folder = work.filePath("pictures");
    QVERIFY(QDir().mkdir(folder));
    WriteFile(folder + "/A0000.jpg", Noise(8000, 7));
    WriteFile(folder + "/B1.jpg", Noise(8000, 8));
    const QString archivePath = work.filePath("img.db");
    QCOMPARE(Run({"pack", archivePath, folder}).exitCode, 0);

    Result result;
    if (situation == "missing") {
        result = Run({"extract", work.filePath("none.db"), "A0000.jpg"});
    } else if (situation == "first by name") {
        result = Run({"extract", archivePath, "A0000.jpg"});
    } else if (situation == "index") {
        result = Run({"extract", archivePath, "#2"});
    } else if (situation == "damaged") {
        QByteArray bytes = ReadFile(archivePath);
        // B1.jpg is last; its stored bytes are about 8 KB, so this is inside its checked span.
        bytes[bytes.size() - 6000] = static_cast<char>(bytes[bytes.size() - 6000] ^ 1);
        WriteFile(archivePath, bytes);
        result = Run({"verify", archivePath});
        QVERIFY(result.err.startsWith("1\tB1.jpg\t"));
    } else if (situation == "signature") {
        WriteFile(archivePath, "\x08QUERNO.3 and the rest");
        result = Run({"list", archivePath});
    } else if (situation == "empty member") {
        WriteFile(folder + "/empty.jpg", {});
        result = Run({"pack", work.filePath("other.db"), folder});
        QVERIFY(!QFile::exists(work.filePath("other.db")));
    } else if (situation == "overlap") {
        // The second member's record points at the first member's stored bytes.
        const QByteArray bytes = WithDirectory(ReadFile(archivePath), [](QByteArray &directory) {
            const qint32 offset = qFromLittleEndian<qint32>(directory.constData() + 10 + 4);
            const qint32 packed = qFromLittleEndian<qint32>(directory.constData() + 10 + 8);
            PutInt32(directory, 35 + 7 + 4, offset + 1);
            PutInt32(directory, 35 + 7 + 8, packed);
        });
        WriteFile(archivePath, bytes);
        result = Run({"verify", archivePath});
        QVERIFY2(result.err.contains("0\tA0000.jpg\tBłąd w strukturze pliku\n"), qPrintable(result.err));
        QVERIFY2(result.err.contains("1\tB1.jpg\tBłąd w strukturze pliku\n"), qPrintable(result.err));
    } else {
        const QString other = work.filePath("other.db");
        if (situation == "undecodable name") {
            const QByteArray raw = QFile::encodeName(folder) + "/\xff\xfe.jpg";
            QFile file;
            QVERIFY(file.open(::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600), QIODevice::WriteOnly,
                              QFileDevice::AutoCloseHandle));
            file.write("x");
        } else if (situation == "foreign name") {
            WriteFile(folder + QString::fromUtf8("/道路.jpg"), "x");
        } else if (situation == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(folder + "/potok.jpg").constData(), 0600), 0);
        } else if (situation == "device") {
            QVERIFY(QFile::link("/dev/zero", folder + "/zero.jpg"));
        } else if (situation == "large member") {
            QFile large(folder + "/large.jpg");
            QVERIFY(large.open(QIODevice::WriteOnly));
            QVERIFY(large.resize(16 * 1024 * 1024 + 1));
        }
        result = Run({"pack", other, folder});
        QVERIFY(!QFile::exists(other));
    }
    QVERIFY(result.exitCode > 0);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
}

// Member names with tabs and line breaks: list escapes them, so that each member stays one
// line of five tab-separated columns.
void TestArchiveTool::listKeepsItsColumns()
{
    QTemporaryDir work;
    const QString folder = work.filePath("pictures");
    QVERIFY(QDir().mkdir(folder));
    WriteFile(folder + "/A0000.jpg", Noise(100, 1));
    WriteFile(folder + "/B\tkolumna.jpg", Noise(100, 2));
    WriteFile(folder + "/C\nwiersz\r.jpg", Noise(100, 3));
    WriteFile(folder + "/D\\ukośnik.jpg", Noise(100, 4));
    const QString archivePath = work.filePath("img.db");
    QCOMPARE(Run({"pack", archivePath, folder, "--first", "A0000.jpg"}).exitCode, 0);

    const Result listed = Run({"list", archivePath});
    QCOMPARE(listed.exitCode, 0);
    const QStringList lines = QString::fromUtf8(listed.out).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    QStringList names;
    for (const QString &line : lines) {
        QCOMPARE(line.split('\t').size(), 5);
        names << line.section('\t', 1, 1);
    }
    QCOMPARE(names, QStringList({"A0000.jpg", "B\\tkolumna.jpg", "C\\nwiersz\\r.jpg", "D\\\\ukośnik.jpg"}));
    // The name itself is kept: extract finds it as written.
    const Result extracted = Run({"extract", archivePath, "C\nwiersz\r.jpg"});
    QCOMPARE(extracted.exitCode, 0);
    QVERIFY(extracted.out == Noise(100, 3));
}

// A run stopped by TERM, HUP or INT leaves its folder of pictures in the clear; the next run
// of the tool removes it before anything else, even a run that fails.
void TestArchiveTool::startRemovesFoldersOfStoppedRuns()
{
    QTemporaryDir temp;
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ended.waitForFinished();
    const QString leftover = temp.filePath(QStringLiteral("vialto-archive-%1-a1B2c3").arg(ended.processId()));
    QVERIFY(QDir().mkdir(leftover));
    QFile picture(leftover + QStringLiteral("/@@temp@@.000"));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.write("obraz");
    picture.close();

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    process.setProcessEnvironment(environment);
    process.start(qEnvironmentVariable("VIALTO_TOOLS_DIR") + "/vialto-archive",
                  {QStringLiteral("--program-folder"), temp.path(), QStringLiteral("list"),
                   temp.filePath(QStringLiteral("brak.db"))});
    QVERIFY(process.waitForFinished(60000));
    QVERIFY(process.exitCode() != 0);
    QVERIFY(!QFileInfo::exists(leftover));
}

QTEST_GUILESS_MAIN(TestArchiveTool)
#include "tst_archivetool.moc"
