#include "Clock.h"
#include "Exam32Fixture.h"
#include "Exam32Outcome.h"

#include <QTest>

using namespace Exam32Fixture;

namespace {

const QDateTime Start(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC);

// Runs a whole exam (WholeExam: basic questions right with T, specialist ones with B) in
// which each question is answered as the string says at its place: 'r' right, 'w' wrong,
// '-' not at all (its time runs out).
Exam32Outcome examAnswered(const QString &answers)
{
    ManualClock clock(Start);
    Exam32Session session(WholeExam(), clock);
    session.Start();
    for (int i = 0; i < 32; ++i) {
        const bool basic = i < 20;
        clock.Advance(basic ? 20000 : 1000);
        session.Update();
        const QChar how = answers.at(i);
        if (how == 'r')
            session.Answer(basic ? 'T' : 'B');
        else if (how == 'w')
            session.Answer(basic ? 'N' : 'C');
        if (how == '-') {
            clock.Advance(basic ? 15000 : 49000);
            session.Update();
        } else {
            session.Next();
        }
    }
    return Exam32Outcome::Of(session);
}

} // namespace

class TestExam32Outcome : public QObject
{
    Q_OBJECT

private slots:
    void pointsAndVerdict_data();
    void pointsAndVerdict();
    void eachQuestionIsRecorded();
};

void TestExam32Outcome::pointsAndVerdict_data()
{
    QTest::addColumn<QString>("answers");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("passed");
    // Places 1-10 basic 3 points, 11-16 basic 2, 17-20 basic 1, 21-26 specialist 3,
    // 27-30 specialist 2, 31-32 specialist 1.
    const QString all = QString(32, 'r');
    const auto but = [&](std::initializer_list<std::pair<int, char>> changes) {
        QString a = all;
        for (const auto &[place, how] : changes)
            a[place - 1] = QLatin1Char(how);
        return a;
    };
    QTest::newRow("all right") << all << 74 << true;
    QTest::newRow("two 3-point misses: 68, passed") << but({{1, 'w'}, {21, '-'}}) << 68 << true;
    QTest::newRow("67: failed") << but({{1, 'w'}, {21, 'w'}, {32, '-'}}) << 67 << false;
    QTest::newRow("unanswered 2 and 1 point questions") << but({{11, '-'}, {17, '-'}, {30, '-'}}) << 69 << true;
    QTest::newRow("nothing answered") << QString(32, '-') << 0 << false;
    QTest::newRow("all wrong") << QString(32, 'w') << 0 << false;
}

void TestExam32Outcome::pointsAndVerdict()
{
    QFETCH(QString, answers);
    QFETCH(int, total);
    QFETCH(bool, passed);
    const Exam32Outcome outcome = examAnswered(answers);
    QCOMPARE(outcome.total, total);
    QCOMPARE(outcome.passed, passed);
    QCOMPARE(outcome.maxPoints, 74);
    QCOMPARE(outcome.Answered(), int(answers.count('r') + answers.count('w')));
    QCOMPARE(outcome.Correct(), int(answers.count('r')));
    QCOMPARE(outcome.endedBy, Exam32End::Completed);
}

void TestExam32Outcome::eachQuestionIsRecorded()
{
    const Exam32Outcome outcome = examAnswered(QString("w-") + QString(18, 'r') + QString("rw") + QString(10, '-'));
    QCOMPARE(outcome.items.size(), std::size_t(32));
    const Exam32OutcomeItem &wrong = outcome.items[0];
    QCOMPARE(wrong.position, 1);
    QCOMPARE(wrong.number, 1);
    QCOMPARE(wrong.source, QStringLiteral("own32"));
    QVERIFY(wrong.basic);
    QCOMPARE(wrong.given, QChar('N'));
    QCOMPARE(wrong.right, QChar('T'));
    QVERIFY(!wrong.correct);
    QCOMPARE(wrong.points, 3);
    QCOMPARE(wrong.won, 0);
    const Exam32OutcomeItem &none = outcome.items[1];
    QVERIFY(none.given.isNull());
    QVERIFY(!none.correct);
    QCOMPARE(none.won, 0);
    const Exam32OutcomeItem &right = outcome.items[20];
    QCOMPARE(right.number, 101);
    QVERIFY(!right.basic);
    QCOMPARE(right.given, QChar('B'));
    QVERIFY(right.correct);
    QCOMPARE(right.won, 3);
    QCOMPARE(outcome.items[21].given, QChar('C'));
    // 18 basic questions right: 8 × 3 + 6 × 2 + 4 × 1, and the first specialist one.
    QCOMPARE(outcome.total, 24 + 12 + 4 + 3);
    QCOMPARE(outcome.startedAt, Start);
    // 19 basic questions left at 20 s and one run out (35 s); two specialist ones left at
    // 1 s and ten run out (50 s).
    const int seconds = 19 * 20 + 35 + 2 * 1 + 10 * 50;
    QCOMPARE(outcome.seconds, seconds);
    QCOMPARE(outcome.finishedAt, Start.addSecs(seconds));
}

QTEST_GUILESS_MAIN(TestExam32Outcome)
#include "tst_outcome.moc"
