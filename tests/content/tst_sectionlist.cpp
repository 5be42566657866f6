// The section list as the section menu, vialto-admin and the content checker read it: the
// rows the menu shows, the set file of each section, and the counts the checker reports.
#include "Cp1250.h"
#include "DataFolder.h"
#include "SectionList.h"

#include <QTest>

namespace {

IniDocument Ini(const QString &text)
{
    return IniDocument::FromBytes(Cp1250::EncodeLossy(text));
}

} // namespace

class TestSectionList : public QObject
{
    Q_OBJECT

private slots:
    void listGivesRowsUpToTwelve_data();
    void listGivesRowsUpToTwelve();
    void setFileIsAFileOfTheLearningFolder_data();
    void setFileIsAFileOfTheLearningFolder();
    void countsOfABrokenList_data();
    void countsOfABrokenList();
};

void TestSectionList::listGivesRowsUpToTwelve_data()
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
    QStringList twelveEmpty;
    for (int n = 1; n <= 12; ++n)
        twelveEmpty << QString();
    twelveEmpty[0] = QStringLiteral("a.txt");
    QStringList twelveCaptions = twelveEmpty;
    twelveCaptions[0] = QStringLiteral("Jeden");
    QTest::newRow("Razem 2147483647") << "[B]\nRazem=2147483647\nC1=Jeden\nF1=a.txt\n"
                                      << 2147483647 << twelveCaptions << twelveEmpty;
}

void TestSectionList::listGivesRowsUpToTwelve()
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

void TestSectionList::setFileIsAFileOfTheLearningFolder_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("file"); // what the menu reads and stores progress under
    QTest::newRow("a plain name") << "B_znaki.txt"
                                  << "B_znaki.txt";
    QTest::newRow("a name with spaces and Polish letters") << "Działy 1.txt"
                                                           << "Działy 1.txt";
    QTest::newRow("missing") << QString() << QString();
    QTest::newRow("up out of the folder") << "../../sekret.txt" << QString();
    QTest::newRow("an absolute path") << "/etc/passwd" << QString();
    QTest::newRow("a Windows path") << "..\\Egzamin\\B_1.txt" << QString();
    QTest::newRow("a drive") << "C:B_1.txt" << QString();
    QTest::newRow("the folder itself") << "." << QString();
    QTest::newRow("its parent") << ".." << QString();
}

void TestSectionList::setFileIsAFileOfTheLearningFolder()
{
    QFETCH(QString, written);
    QFETCH(QString, file);
    const SectionList sections = SectionList::Read(
        Ini(QStringLiteral("[B]\nRazem=1\nC1=Dział\n") + (written.isNull() ? QString() : "F1=" + written + "\n")),
        QStringLiteral("B"));
    QCOMPARE(int(sections.Rows().size()), 1);
    QCOMPARE(sections.Rows().front().fileName, file);
    QCOMPARE(sections.Rows().front().writtenName, written.isNull() ? QString() : written);
    QCOMPARE(sections.FileName(1), file);
    QCOMPARE(DataFolder::IsPlainFileName(written), !file.isEmpty());
}

void TestSectionList::countsOfABrokenList_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("entries");
    QTest::newRow("as many as written") << "[B]\nRazem=1\nC1=a\nF1=a.txt\n" << 1 << 3;
    QTest::newRow("Razem beyond the entries") << "[B]\nRazem=2147483647\nC1=a\nF1=a.txt\n" << 2147483647 << 3;
    QTest::newRow("no category section") << "[A]\nRazem=1\n" << 0 << 0;
    QTest::newRow("an empty file") << QString() << 0 << 0;
}

void TestSectionList::countsOfABrokenList()
{
    QFETCH(QString, list);
    QFETCH(int, count);
    QFETCH(int, entries);
    const SectionList sections = SectionList::Read(Ini(list), QStringLiteral("B"));
    QCOMPARE(sections.Count(), count);
    QCOMPARE(sections.EntryCount(), entries);
}

QTEST_APPLESS_MAIN(TestSectionList)
#include "tst_sectionlist.moc"
