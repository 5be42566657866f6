// The learner's progress per section, without a window: "x / y" from the progress table on a
// copy of the delivered baza.db.
#include "SectionProgress.h"

#include <DataFolder.h>
#include <Database.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestSections : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void progressOfEachSection_data();
    void progressOfEachSection();
    void progressFollowsTheStoreAndTheCurrentUser();

private:
    void WriteSet(const QString &name, const QByteArray &bytes) const;

    QTemporaryDir m_folder;
    std::unique_ptr<Database> m_db;
};

void TestSections::init()
{
    QVERIFY(QDir().mkpath(m_folder.filePath(QStringLiteral("Dane/Nauka"))));
    const QString file = m_folder.filePath(QStringLiteral("baza.db"));
    QFile::remove(file);
    QVERIFY(QFile::copy(qEnvironmentVariable("VIALTO_PROGRAM_DIR") + QStringLiteral("baza.db"), file));
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    m_db = std::make_unique<Database>(DatabaseSettings::Sqlite(file));
    QVERIFY2(m_db->Open(), qPrintable(m_db->LastError()));
    QVERIFY(m_db->UzytkownicyTable().Locate(QStringLiteral("id"), 1));
}

void TestSections::cleanup()
{
    m_db.reset();
}

void TestSections::WriteSet(const QString &name, const QByteArray &bytes) const
{
    QFile file(m_folder.filePath(QStringLiteral("Dane/Nauka/") + name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void TestSections::progressOfEachSection_data()
{
    QTest::addColumn<QByteArray>("set"); // nothing: no file
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored"); // the name a row is stored under, empty for none
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("text");
    QByteArray lines25;
    for (int n = 1; n <= 25; ++n)
        lines25 += QByteArray::number(n) + "\r\n";
    QTest::newRow("25 lines, never left") << lines25 << "b.txt"
                                          << "" << 0 << "0 / 25";
    QTest::newRow("25 lines, left at 7") << lines25 << "b.txt"
                                         << "b.txt" << 7 << "7 / 25";
    // A place outside the set (a database edited by hand) is the section's start.
    QTest::newRow("stored beyond the set") << lines25 << "b.txt"
                                           << "b.txt" << 999999 << "0 / 25";
    QTest::newRow("stored below the set") << lines25 << "b.txt"
                                          << "b.txt" << -5 << "0 / 25";
    QTest::newRow("stored at the last") << lines25 << "b.txt"
                                        << "b.txt" << 25 << "25 / 25";
    // A set name with a path is never read, even where a file lies at its end.
    QTest::newRow("name leading out of the folder") << lines25 << "../b.txt"
                                                    << "" << 0 << "0 / 0";
    QTest::newRow("name with a backslash") << lines25 << "..\\b.txt"
                                           << "" << 0 << "0 / 0";
    QTest::newRow("stored under another case") << lines25 << "b.txt"
                                               << "B.TXT" << 7 << "0 / 25";
    QTest::newRow("no file") << QByteArray() << "brak.txt"
                             << "brak.txt" << 7 << "0 / 0";
    QTest::newRow("empty name") << QByteArray() << ""
                                << "" << 0 << "0 / 0";
    QTest::newRow("lines end in CR or LF") << QByteArray("1\r2\n3\r\n\r\n5") << "c.txt"
                                           << "" << 0 << "0 / 5";
    QTest::newRow("empty file") << QByteArray("") << "e.txt"
                                << "" << 0 << "0 / 0";
}

void TestSections::progressOfEachSection()
{
    QFETCH(QByteArray, set);
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QFETCH(int, question);
    QFETCH(QString, text);
    if (!set.isNull())
        WriteSet(name, set);
    if (!stored.isEmpty())
        QVERIFY(m_db->SaveLearnPosition(1, stored, question));
    const SectionProgress progress(DataFolder(m_folder.path() + QLatin1Char('/')), m_db->NaukaTable());
    QCOMPARE(progress.Text(name), text);
}

void TestSections::progressFollowsTheStoreAndTheCurrentUser()
{
    WriteSet(QStringLiteral("b.txt"), "A\nB\nC\n");
    const SectionProgress progress(DataFolder(m_folder.path() + QLatin1Char('/')), m_db->NaukaTable());
    QVERIFY(!progress.StoredQuestion(QStringLiteral("b.txt")));

    // Another learner's place is not this learner's.
    QVERIFY(m_db->SaveLearnPosition(2, QStringLiteral("b.txt"), 3));
    QCOMPARE(progress.Text(QStringLiteral("b.txt")), QStringLiteral("0 / 3"));

    QVERIFY(m_db->SaveLearnPosition(1, QStringLiteral("b.txt"), 2));
    QCOMPARE(progress.StoredQuestion(QStringLiteral("b.txt")), std::optional<int>(2));
    QVERIFY(m_db->SaveLearnPosition(1, QStringLiteral("b.txt"), 1));
    QCOMPARE(progress.Text(QStringLiteral("b.txt")), QStringLiteral("1 / 3"));
}

QTEST_GUILESS_MAIN(TestSections)
#include "tst_sections.moc"
