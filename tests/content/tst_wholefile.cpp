// Files written whole or not at all: never a short file under the final name when the disk
// fills up, never an older file replaced by one that must be new.
#include "SmallDisk.h"

#include <WholeFile.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList AllFiles(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestWholeFile : public QObject
{
    Q_OBJECT

private slots:
    void createNewNeverReplaces();
    void createNewRefusesAMissingFolder();
    void replaceKeepsTheOldFileOnFailure();
    void fullDisk_data();
    void fullDisk();
};

void TestWholeFile::createNewNeverReplaces()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1_x.weo"));
    QCOMPARE(WholeFile::CreateNew(path, "first").status, WholeFile::Status::Written);
    QCOMPARE(Read(path), QByteArray("first"));

    // A second writer of the same name gets Exists, and the first file stays as it was.
    QCOMPARE(WholeFile::CreateNew(path, "second").status, WholeFile::Status::Exists);
    QCOMPARE(Read(path), QByteArray("first"));

    // A link of that name is not written through, even one that leads nowhere.
    const QString target = dir.filePath(QStringLiteral("target"));
    const QString link = dir.filePath(QStringLiteral("link.weo"));
    QVERIFY(QFile::link(target, link));
    QCOMPARE(WholeFile::CreateNew(link, "through").status, WholeFile::Status::Exists);
    QVERIFY(!QFile::exists(target));

    QCOMPARE(AllFiles(dir.path()), (QStringList{QStringLiteral("1_x.weo"), QStringLiteral("link.weo")}));
}

void TestWholeFile::createNewRefusesAMissingFolder()
{
    QTemporaryDir dir;
    const WholeFile::Result written = WholeFile::CreateNew(dir.filePath(QStringLiteral("brak/a.weo")), "x");
    QCOMPARE(written.status, WholeFile::Status::Failed);
    QVERIFY(written.error.contains(QStringLiteral("brak/a.weo")));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("brak"))));
}

void TestWholeFile::replaceKeepsTheOldFileOnFailure()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vialto.ini"));
    QVERIFY(WholeFile::Replace(path, "old").Ok());
    QVERIFY(WholeFile::Replace(path, "new", QFileDevice::ReadOwner | QFileDevice::WriteOwner).Ok());
    QCOMPARE(Read(path), QByteArray("new"));
    QCOMPARE(QFile(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    QCOMPARE(AllFiles(dir.path()), QStringList{QStringLiteral("vialto.ini")});
}

void TestWholeFile::fullDisk_data()
{
    QTest::addColumn<bool>("createNew");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("freeBytes");
    // Smaller than Qt's write buffer (the write itself succeeds; the flush fails), larger
    // than it, and larger than the whole disk.
    QTest::newRow("new, 3 KiB, disk full") << true << qint64(3000) << qint64(0);
    QTest::newRow("new, 20 KiB, 8 KiB free") << true << qint64(20000) << qint64(8192);
    QTest::newRow("new, 200 KiB, empty disk") << true << qint64(200000) << qint64(-1);
    QTest::newRow("replacing, 3 KiB, disk full") << false << qint64(3000) << qint64(0);
    QTest::newRow("replacing, 20 KiB, 8 KiB free") << false << qint64(20000) << qint64(8192);
}

void TestWholeFile::fullDisk()
{
    QFETCH(bool, createNew);
    QFETCH(qint64, size);
    QFETCH(qint64, freeBytes);
    SmallDisk disk;
    if (!disk.Mounted())
        QSKIP("mounting a tmpfs is not permitted here");
    const QString path = disk.FilePath(QStringLiteral("7_05032007141530_42.weo"));
    if (!createNew)
        QVERIFY(WholeFile::Replace(path, "the older file").Ok());
    if (freeBytes >= 0)
        disk.FillUp(freeBytes);

    const QByteArray bytes(size, 'r');
    const WholeFile::Result written = createNew ? WholeFile::CreateNew(path, bytes) : WholeFile::Replace(path, bytes);
    QCOMPARE(written.status, WholeFile::Status::Failed);
    QVERIFY(!written.error.isEmpty());
    if (createNew) {
        QCOMPARE(disk.Files(), QStringList());
    } else {
        QCOMPARE(disk.Files(), QStringList{QStringLiteral("7_05032007141530_42.weo")});
        QCOMPARE(Read(path), QByteArray("the older file"));
    }
}

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
