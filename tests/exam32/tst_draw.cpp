#include "Clock.h"
#include "Exam32Draw.h"
#include "Exam32Fixture.h"
#include "Exam32Rules.h"

#include <QSet>
#include <QTest>

#include <map>

using namespace Exam32Fixture;

namespace {

using Counts = std::array<int, 3>; // of 3, 2 and 1 points

// Of each kind: how many places of 3, 2 and 1 points the set holds.
struct Distribution
{
    std::array<int, 3> basic{};
    std::array<int, 3> specialist{};
};

Distribution distributionOf(const Exam32DrawnSet &set)
{
    Distribution d;
    for (const Exam32DrawnQuestion &q : set.questions)
        ++(q.question.IsBasic() ? d.basic : d.specialist)[std::size_t(3 - q.points)];
    return d;
}

// A bank of category B with more than enough of each weight, and questions of other
// categories that must never be drawn (numbers from 900).
std::vector<Exam32Question> richBank()
{
    std::vector<Exam32Question> bank = Kind(true, 1, {15, 9, 6});
    Append(bank, Kind(false, 101, {9, 6, 3}));
    std::vector<Exam32Question> others = Kind(true, 900, {3, 3, 3});
    Append(others, Kind(false, 950, {3, 3, 3}));
    for (Exam32Question &q : others)
        q.categories = QStringList{"A", "C"};
    Append(bank, others);
    for (int i = 0; i < 6; ++i)
        bank[std::size_t(i)].categories = QStringList{"A", "B"};
    return bank;
}

} // namespace

class TestExam32Draw : public QObject
{
    Q_OBJECT

private slots:
    void everyDrawKeepsTheForm();
    void shortWeightsTakeTheNearest_data();
    void shortWeightsTakeTheNearest();
    void tooSmallBanksAreRefused_data();
    void tooSmallBanksAreRefused();
    void theSameSeedDrawsTheSameExam();
};

void TestExam32Draw::everyDrawKeepsTheForm()
{
    const std::vector<Exam32Question> bank = richBank();
    std::map<int, int> drawnTimes;
    std::array<int, 2> firstPoints{};
    for (std::uint64_t seed = 1; seed <= 1000; ++seed) {
        const Exam32DrawnSet set = Exam32Draw::Draw(bank, "own32", "B", *RandomSource::Seeded(seed));
        QVERIFY(set.IsDrawn());
        QCOMPARE(set.questions.size(), std::size_t(32));
        const Distribution d = distributionOf(set);
        QCOMPARE(d.basic, (std::array<int, 3>{10, 6, 4}));
        QCOMPARE(d.specialist, (std::array<int, 3>{6, 4, 2}));
        QSet<int> numbers;
        int total = 0;
        for (std::size_t i = 0; i < set.questions.size(); ++i) {
            const Exam32DrawnQuestion &q = set.questions[i];
            QCOMPARE(q.question.IsBasic(), i < 20);
            QVERIFY2(q.question.InCategory("B"), qPrintable(QString::number(q.question.number)));
            QCOMPARE(q.points, q.question.points); // the bank has enough of every weight
            QCOMPARE(q.source, QStringLiteral("own32"));
            numbers.insert(q.question.number);
            ++drawnTimes[q.question.number];
            total += q.points;
        }
        QCOMPARE(numbers.size(), 32);
        QCOMPARE(total, Exam32Rules::MaxPoints);
        ++firstPoints[set.questions.front().points == 3 ? 0 : 1];
    }
    // Every question of the category comes up, none of the others.
    QCOMPARE(int(drawnTimes.size()), 30 + 18);
    QVERIFY(drawnTimes.begin()->first == 1 && drawnTimes.rbegin()->first < 900);
    // The weights are mixed in the order: the first question is not always a 3-pointer.
    QVERIFY2(firstPoints[1] > 200, qPrintable(QString::number(firstPoints[1])));
}

void TestExam32Draw::shortWeightsTakeTheNearest_data()
{
    QTest::addColumn<Counts>("basic");
    QTest::addColumn<int>("basicWithout");
    // How many questions of 3, 2, 1 points of the bank (0: without) fill the places of 3, 2, 1.
    QTest::addColumn<QList<int>>("threeFrom");
    QTest::addColumn<QList<int>>("twoFrom");
    QTest::addColumn<QList<int>>("oneFrom");
    // Sorted lists of the bank points of the questions that fill each weight's places.
    QTest::newRow("exact") << Counts{10, 6, 4} << 0 << QList<int>(10, 3) << QList<int>(6, 2) << QList<int>(4, 1);
    QTest::newRow("three short, from two")
        << Counts{8, 8, 4} << 0 << (QList<int>{2, 2} + QList<int>(8, 3)) << QList<int>(6, 2) << QList<int>(4, 1);
    QTest::newRow("two short, heavier first on a tie")
        << Counts{12, 4, 6} << 0 << QList<int>(10, 3) << (QList<int>{2, 2, 2, 2, 3, 3}) << QList<int>(4, 1);
    QTest::newRow("two short, lighter when no heavier left")
        << Counts{10, 4, 6} << 0 << QList<int>(10, 3) << (QList<int>{1, 1, 2, 2, 2, 2}) << QList<int>(4, 1);
    QTest::newRow("no ones at all") << Counts{10, 10, 0} << 0 << QList<int>(10, 3) << QList<int>(6, 2)
                                    << QList<int>(4, 2);
    QTest::newRow("only threes") << Counts{20, 0, 0} << 0 << QList<int>(10, 3) << QList<int>(6, 3) << QList<int>(4, 3);
    QTest::newRow("without points, by position")
        << Counts{0, 0, 0} << 20 << QList<int>(10, 0) << QList<int>(6, 0) << QList<int>(4, 0);
    QTest::newRow("without points before the nearest weight")
        << Counts{8, 9, 4} << 2 << (QList<int>{0, 0} + QList<int>(8, 3)) << QList<int>(6, 2) << QList<int>(4, 1);
}

void TestExam32Draw::shortWeightsTakeTheNearest()
{
    QFETCH(Counts, basic);
    QFETCH(int, basicWithout);
    QFETCH(QList<int>, threeFrom);
    QFETCH(QList<int>, twoFrom);
    QFETCH(QList<int>, oneFrom);
    std::vector<Exam32Question> bank = Kind(true, 1, basic, basicWithout);
    Append(bank, Kind(false, 101, {6, 4, 2}));
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        const Exam32DrawnSet set = Exam32Draw::Draw(bank, "own32", "B", *RandomSource::Seeded(seed));
        QVERIFY(set.IsDrawn());
        std::array<QList<int>, 3> from;
        for (int i = 0; i < 20; ++i) {
            const Exam32DrawnQuestion &q = set.questions[std::size_t(i)];
            from[std::size_t(3 - q.points)].append(q.question.points);
        }
        for (QList<int> &list : from)
            std::sort(list.begin(), list.end());
        QCOMPARE(from[0], threeFrom);
        QCOMPARE(from[1], twoFrom);
        QCOMPARE(from[2], oneFrom);
        QCOMPARE(distributionOf(set).specialist, (std::array<int, 3>{6, 4, 2}));
    }
}

void TestExam32Draw::tooSmallBanksAreRefused_data()
{
    QTest::addColumn<int>("basicCount");
    QTest::addColumn<int>("specialistCount");
    QTest::addColumn<int>("basicOfOtherCategories");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("enough") << 20 << 12 << 0 << QString();
    QTest::newRow("one basic short")
        << 19 << 12 << 0
        << "Nie można rozpocząć egzaminu: bank pytań kategorii B ma tylko 19 pytań podstawowych (potrzeba 20).";
    QTest::newRow("one specialist short")
        << 20 << 11 << 0
        << "Nie można rozpocząć egzaminu: bank pytań kategorii B ma tylko 11 pytań specjalistycznych (potrzeba 12).";
    QTest::newRow("empty") << 0 << 0 << 0
                           << "Nie można rozpocząć egzaminu: bank pytań kategorii B ma tylko 0 pytań podstawowych "
                              "(potrzeba 20) i 0 pytań specjalistycznych (potrzeba 12).";
    QTest::newRow("enough only with other categories")
        << 18 << 12 << 5
        << "Nie można rozpocząć egzaminu: bank pytań kategorii B ma tylko 18 pytań podstawowych (potrzeba 20).";
}

void TestExam32Draw::tooSmallBanksAreRefused()
{
    QFETCH(int, basicCount);
    QFETCH(int, specialistCount);
    QFETCH(int, basicOfOtherCategories);
    QFETCH(QString, refusal);
    std::vector<Exam32Question> bank = Kind(true, 1, {0, 0, 0}, basicCount);
    Append(bank, Kind(false, 101, {0, 0, 0}, specialistCount));
    std::vector<Exam32Question> others = Kind(true, 900, {0, 0, 0}, basicOfOtherCategories);
    for (Exam32Question &q : others)
        q.categories = QStringList{"A"};
    Append(bank, others);
    const Exam32DrawnSet set = Exam32Draw::Draw(bank, "own32", "B", *RandomSource::Seeded(7));
    QCOMPARE(set.refusal, refusal);
    QCOMPARE(set.IsDrawn(), refusal.isEmpty());
    QCOMPARE(set.questions.size(), refusal.isEmpty() ? std::size_t(32) : std::size_t(0));
}

void TestExam32Draw::theSameSeedDrawsTheSameExam()
{
    const std::vector<Exam32Question> bank = richBank();
    const auto numbers = [&](std::uint64_t seed) {
        QList<int> list;
        for (const Exam32DrawnQuestion &q : Exam32Draw::Draw(bank, "own32", "B", *RandomSource::Seeded(seed)).questions)
            list.append(q.question.number);
        return list;
    };
    QCOMPARE(numbers(42), numbers(42));
    QVERIFY(numbers(42) != numbers(43));
}

QTEST_GUILESS_MAIN(TestExam32Draw)
#include "tst_draw.moc"
