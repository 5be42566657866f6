// The hint map as every reader of it sees it: the rules of a question (the hint window's
// list), whether it has hints (the learning screen's button, the checker's "questions with
// hints") and the sections as written (the checker's report), over broken maps.
#include "Cp1250.h"
#include "HintMap.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

HintMap Map(const QString &text)
{
    return HintMap::Read(IniDocument::FromBytes(Cp1250::EncodeLossy(text)));
}

} // namespace

class TestHintMap : public QObject
{
    Q_OBJECT

private slots:
    void rulesOfBrokenMaps_data();
    void rulesOfBrokenMaps();
    void aHugeCountReadsEveryEntryThere();
    void questionsAsWrittenForTheChecker();
    void missingFileHasNoHints();
};

void TestHintMap::rulesOfBrokenMaps_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<QStringList>("rules"); // of question 7; it has hints when there are any
    QTest::newRow("two rules") << "[7]\nCount=2\n1=15\n2=16\n" << QStringList{"15", "16"};
    QTest::newRow("Count missing") << "[7]\n1=15\n2=16\n" << QStringList{};
    QTest::newRow("Count not a number") << "[7]\nCount=dwa\n1=15\n" << QStringList{};
    QTest::newRow("Count 0") << "[7]\nCount=0\n1=15\n" << QStringList{};
    QTest::newRow("Count below 0") << "[7]\nCount=-1\n1=15\n" << QStringList{};
    QTest::newRow("Count larger than the entries") << "[7]\nCount=5\n1=15\n2=16\n" << QStringList{"15", "16"};
    QTest::newRow("Count 2147483647") << "[7]\nCount=2147483647\n1=15\n" << QStringList{"15"};
    QTest::newRow("Count in hexadecimal") << "[7]\nCount=0x2\n1=15\n2=16\n3=17\n" << QStringList{"15", "16"};
    // An empty entry is no rule: a question whose only entry is empty has no hints, so its
    // button stays off rather than opening an empty window.
    QTest::newRow("an empty entry") << "[7]\nCount=2\n1=\n2=16\n" << QStringList{"16"};
    QTest::newRow("only an empty entry") << "[7]\nCount=1\n1=\n" << QStringList{};
    QTest::newRow("a missing entry") << "[7]\nCount=3\n1=15\n3=17\n" << QStringList{"15", "17"};
    QTest::newRow("entries beyond Count") << "[7]\nCount=1\n1=15\n2=16\n" << QStringList{"15"};
    QTest::newRow("entries out of order") << "[7]\nCount=3\n3=17\n1=15\n2=16\n" << QStringList{"15", "16", "17"};
    QTest::newRow("keys that are not entry numbers") << "[7]\nCount=3\n01=15\n+2=16\n0=14\n3=17\n" << QStringList{"17"};
    QTest::newRow("a repeated entry: the last counts") << "[7]\nCount=1\n1=15\n1=16\n" << QStringList{"16"};
    QTest::newRow("no section for the question") << "[8]\nCount=1\n1=15\n" << QStringList{};
    QTest::newRow("section name and keys without letter case") << "[7]\ncount=1\n1=15\n" << QStringList{"15"};
    QTest::newRow("a rule that is not a number stays as named") << "[7]\nCount=1\n1=abc\n" << QStringList{"abc"};
}

void TestHintMap::rulesOfBrokenMaps()
{
    QFETCH(QString, map);
    QFETCH(QStringList, rules);
    const HintMap hints = Map(map);
    QCOMPARE(hints.RulesOf(QStringLiteral("7")), rules);
    QCOMPARE(hints.HasHints(QStringLiteral("7")), !rules.isEmpty());
}

void TestHintMap::aHugeCountReadsEveryEntryThere()
{
    // The last entry is read too; looking up entries 1 to Count one by one, this test would
    // not end within its time-out.
    const HintMap hints = Map(QStringLiteral("[7]\nCount=2147483647\n1=15\n2147483647=16\n"));
    QCOMPARE(hints.RulesOf(QStringLiteral("7")), (QStringList{"15", "16"}));
}

void TestHintMap::questionsAsWrittenForTheChecker()
{
    const HintMap hints =
        Map(QStringLiteral("[7]\nCount=2147483647\n1=15\n[8]\n1=3\n[9]\nCount=1\n1=\n[7]\nCount=1\n1=20\n"));
    const std::vector<HintMap::Question> questions = hints.Questions();
    // A repeated section is listed once and reads as its last copy.
    QCOMPARE(int(questions.size()), 3);
    QCOMPARE(questions[0].name, QStringLiteral("7"));
    QCOMPARE(questions[0].count, 1);
    QCOMPARE(questions[0].entries, 2);
    QCOMPARE(questions[0].rules, QStringList{"20"});
    QCOMPARE(questions[1].name, QStringLiteral("8"));
    QCOMPARE(questions[1].count, 0);
    QCOMPARE(questions[1].rules, QStringList{});
    QCOMPARE(questions[2].name, QStringLiteral("9"));
    QCOMPARE(questions[2].count, 1);
    QCOMPARE(questions[2].rules, QStringList{});
}

void TestHintMap::missingFileHasNoHints()
{
    QTemporaryDir dir;
    const HintMap hints = HintMap::ReadFile(dir.filePath(QStringLiteral("Zasady.ini")));
    QVERIFY(!hints.HasHints(QStringLiteral("1")));
    QVERIFY(hints.Questions().empty());
}

QTEST_APPLESS_MAIN(TestHintMap)
#include "tst_hintmap.moc"
