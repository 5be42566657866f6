// The section list and the learner's progress per section, without a window: the list
// file's layout, and "x / y" from the progress table on a copy of the delivered baza.db.
#include "SectionList.h"
#include "SectionProgress.h"

#include <Cp1250.h>
#include <DataFolder.h>
#include <Database.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

IniDocument Ini(const QString &text)
{
    return IniDocument::FromBytes(Cp1250::EncodeLossy(text));
}

} // namespace

class TestSections : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listGivesRowsUpToTwelve_data();
    void listGivesRowsUpToTwelve();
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

void TestSections::listGivesRowsUpToTwelve_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("three sections")
        << "[B]\nRazem=3\nC1=Znaki\nF1=b1.txt\nC2=Manewry\nF2=b2.txt\nc3=Prędkość\nf3=b3.txt\n"
        << 3 << QStringList{"Znaki", "Manewry", "Prędkość"} << QStringList{"b1.txt", "b2.txt", "b3.txt"};
    QTest::newRow("missing C and F keys") << "[B]\nRazem=2\nF1=b1.txt\nC2=Drugi\n"
                                          << 2 << QStringList{"", "Drugi"} << QStringList{"b1.txt", ""};
    QTest::newRow("other category only") << "[PO]\nRazem=2\nC1=x\nC2=y\n" << 0 << QStringList{} << QStringList{};
    QTest::newRow("Razem 0") << "[B]\nRazem=0\nC1=x\n" << 0 << QStringList{} << QStringList{};
    QTest::newRow("Razem below 0") << "[B]\nRazem=-4\nC1=x\n" << 0 << QStringList{} << QStringList{};
    QTest::newRow("Razem not a number") << "[B]\nRazem=dużo\nC1=x\n" << 0 << QStringList{} << QStringList{};
    QTest::newRow("section name case-blind") << "[b]\nrazem=1\nc1=Jeden\nf1=j.txt\n"
                                             << 1 << QStringList{"Jeden"} << QStringList{"j.txt"};
    QString fifteen = QStringLiteral("[B]\nRazem=15\n");
    QStringList captions;
    QStringList files;
    for (int n = 1; n <= 15; ++n) {
        fifteen += QStringLiteral("C%1=Dział %1\nF%1=d%1.txt\n").arg(n);
        if (n <= 12) {
            captions << QStringLiteral("Dział %1").arg(n);
            files << QStringLiteral("d%1.txt").arg(n);
        }
    }
    QTest::newRow("fifteen sections, twelve rows") << fifteen << 15 << captions << files;
}

void TestSections::listGivesRowsUpToTwelve()
{
    QFETCH(QString, list);
    QFETCH(int, count);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, files);
    const SectionList sections = SectionList::Read(Ini(list), QStringLiteral("B"));
    QCOMPARE(sections.Count(), count);
    QStringList shownCaptions;
    QStringList shownFiles;
    int number = 0;
    for (const SectionList::Section &section : sections.Rows()) {
        QCOMPARE(section.number, ++number);
        shownCaptions << section.caption;
        shownFiles << section.fileName;
    }
    QCOMPARE(shownCaptions, captions);
    QCOMPARE(shownFiles, files);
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
