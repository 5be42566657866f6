// The pass through one section's set, without a window: showing questions, marks, the
// verdict, and the ends of the set.
#include "LearnSession.h"

#include <QuestionBank.h>

#include <QTest>

namespace {

TQuestion Right(bool a, bool b, bool c)
{
    TQuestion question;
    question.V1 = a;
    question.V2 = b;
    question.V3 = c;
    return question;
}

LearnSession Loaded(int count)
{
    QStringList keys;
    for (int n = 1; n <= count; ++n)
        keys << QStringLiteral("Q%1").arg(n);
    LearnSession session;
    session.Load(keys);
    return session;
}

} // namespace

Q_DECLARE_METATYPE(LearnVerdict)

class TestLearnSession : public QObject
{
    Q_OBJECT

private slots:
    void showingKeepsWithinTheSet_data();
    void showingKeepsWithinTheSet();
    void showingAgainGivesBackWhatTheLearnerDid();
    void movesJudgeOnlyTheLearnersOwnMarks_data();
    void movesJudgeOnlyTheLearnersOwnMarks();
    void verdictComparesEveryAnswer_data();
    void verdictComparesEveryAnswer();
    void revealMarksExactlyTheRightAnswers();
    void emptySessionIgnoresWhatNeedsAQuestion();
    void storedPlaceOutsideTheSetIsItsStart_data();
    void storedPlaceOutsideTheSetIsItsStart();
};

void TestLearnSession::showingKeepsWithinTheSet_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("shown"); // -1: nothing shown before
    QTest::addColumn<int>("request");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("next");
    QTest::addColumn<bool>("back");
    QTest::newRow("resume at 7 of 25") << 25 << -1 << 7 << true << 7 << true << true;
    QTest::newRow("last question") << 25 << -1 << 25 << true << 25 << false << true;
    QTest::newRow("first question") << 25 << -1 << 1 << true << 1 << true << false;
    QTest::newRow("0 shows 1") << 25 << -1 << 0 << true << 1 << true << false;
    QTest::newRow("beyond the set, nothing shown") << 25 << -1 << 30 << false << 0 << false << false;
    QTest::newRow("beyond the set keeps the question") << 25 << 25 << 26 << false << 25 << false << true;
    QTest::newRow("before 1 shows 1") << 25 << 1 << 0 << true << 1 << true << false;
    QTest::newRow("no set") << 0 << -1 << 1 << false << 0 << false << false;
}

void TestLearnSession::showingKeepsWithinTheSet()
{
    QFETCH(int, count);
    QFETCH(int, shown);
    QFETCH(int, request);
    QFETCH(bool, changed);
    QFETCH(int, current);
    QFETCH(bool, next);
    QFETCH(bool, back);
    LearnSession session = Loaded(count);
    if (shown >= 0)
        QVERIFY(session.Show(shown));
    QCOMPARE(session.Show(request), changed);
    QCOMPARE(session.Current(), current);
    QCOMPARE(session.CanGoNext(), next);
    QCOMPARE(session.CanGoBack(), back);
    if (current > 0) {
        QCOMPARE(session.CurrentKey(), QStringLiteral("Q%1").arg(current));
        QCOMPARE(session.Position(), QStringLiteral("%1 / %2").arg(current).arg(count));
    } else {
        QVERIFY(session.CurrentKey().isEmpty());
    }
}

void TestLearnSession::showingAgainGivesBackWhatTheLearnerDid()
{
    LearnSession session = Loaded(3);
    QVERIFY(session.Show(3));
    session.Toggle(1);
    session.Toggle(3);
    QCOMPARE(session.Judge(Right(true, false, false)), LearnVerdict::Wrong);
    QVERIFY(session.VerdictShown());
    QVERIFY(session.KeyShown());

    // Beyond the set nothing changes, the verdict included.
    QVERIFY(!session.Show(4));
    QVERIFY(session.VerdictShown());
    QVERIFY(session.Marked(1) && session.Marked(3));

    // A question new to this pass: no marks, no verdict.
    QVERIFY(session.Show(2));
    QVERIFY(!session.VerdictShown());
    QVERIFY(!session.KeyShown());
    QVERIFY(!session.Marked(1) && !session.Marked(2) && !session.Marked(3));
    session.Toggle(2);

    // Back to 3: the learner's marks, the verdict already given and the key beside them.
    QVERIFY(session.Show(3));
    QVERIFY(session.Marked(1) && !session.Marked(2) && session.Marked(3));
    QVERIFY(session.VerdictShown());
    QVERIFY(session.KeyShown());
    QCOMPARE(session.JudgeMove(Right(true, false, false)), LearnVerdict::None); // told once
    QVERIFY(session.Show(2));
    QVERIFY(session.Marked(2) && !session.VerdictShown());

    // A new set keeps the question on display until the next Show, without marks; nothing
    // of the old pass comes back.
    session.Load({QStringLiteral("X"), QStringLiteral("Y")});
    QVERIFY(!session.Marked(2));
    QVERIFY(session.Show(2));
    QCOMPARE(session.CurrentKey(), QStringLiteral("Y"));
    QVERIFY(!session.Marked(2) && !session.VerdictShown());
}

void TestLearnSession::movesJudgeOnlyTheLearnersOwnMarks_data()
{
    QTest::addColumn<QStringList>("steps"); // before the move: a toggle "A".."C", "Poprawna", "Sprawdź"
    QTest::addColumn<LearnVerdict>("verdict");
    QTest::newRow("nothing marked: a skip") << QStringList{} << LearnVerdict::None;
    QTest::newRow("marked and unmarked again: a skip") << QStringList{"B", "B"} << LearnVerdict::None;
    QTest::newRow("Poprawna: no praise for the program's answer") << QStringList{"Poprawna"} << LearnVerdict::None;
    QTest::newRow("a mark, then Poprawna") << QStringList{"B", "Poprawna"} << LearnVerdict::None;
    QTest::newRow("Poprawna, then a mark") << QStringList{"Poprawna", "C"} << LearnVerdict::None;
    QTest::newRow("Sprawdź before: told once") << QStringList{"B", "Sprawdź"} << LearnVerdict::None;
    QTest::newRow("a wrong mark") << QStringList{"B"} << LearnVerdict::Wrong;
    QTest::newRow("the right mark") << QStringList{"A"} << LearnVerdict::Right;
}

void TestLearnSession::movesJudgeOnlyTheLearnersOwnMarks()
{
    QFETCH(QStringList, steps);
    QFETCH(LearnVerdict, verdict);
    const TQuestion onlyA = Right(true, false, false);
    LearnSession session = Loaded(2);
    QVERIFY(session.Show(1));
    for (const QString &step : steps) {
        if (step == QLatin1String("Poprawna"))
            session.Reveal(onlyA);
        else if (step == QStringLiteral("Sprawdź"))
            session.Judge(onlyA);
        else
            session.Toggle(step.at(0).unicode() - 'A' + 1);
    }
    QCOMPARE(session.JudgeMove(onlyA), verdict);
    QCOMPARE(session.KeyShown(), verdict == LearnVerdict::Wrong || steps.contains(QStringLiteral("Sprawdź")));
    // Sprawdź after a reveal gives no verdict either.
    if (session.Revealed())
        QCOMPARE(session.Judge(onlyA), LearnVerdict::None);
}

void TestLearnSession::verdictComparesEveryAnswer_data()
{
    QTest::addColumn<QList<int>>("toggles");
    QTest::addColumn<QList<bool>>("right");
    QTest::addColumn<bool>("verdict");
    const QList<bool> onlyA{true, false, false};
    QTest::newRow("nothing marked, A right") << QList<int>{} << onlyA << false;
    QTest::newRow("A marked, A right") << QList<int>{1} << onlyA << true;
    QTest::newRow("A twice leaves A unmarked") << QList<int>{1, 1} << onlyA << false;
    QTest::newRow("A and B, only A right") << QList<int>{1, 2} << onlyA << false;
    QTest::newRow("no right answer, nothing marked") << QList<int>{} << QList<bool>{false, false, false} << true;
    QTest::newRow("B and C right") << QList<int>{3, 2} << QList<bool>{false, true, true} << true;
}

void TestLearnSession::verdictComparesEveryAnswer()
{
    QFETCH(QList<int>, toggles);
    QFETCH(QList<bool>, right);
    QFETCH(bool, verdict);
    LearnSession session = Loaded(2);
    QVERIFY(session.Show(1));
    for (int answer : toggles)
        session.Toggle(answer);
    QCOMPARE(session.Judge(Right(right[0], right[1], right[2])), verdict ? LearnVerdict::Right : LearnVerdict::Wrong);
    QVERIFY(session.VerdictShown());
    QCOMPARE(session.KeyShown(), !verdict); // the right answers beside wrong marks
}

void TestLearnSession::revealMarksExactlyTheRightAnswers()
{
    LearnSession session = Loaded(2);
    QVERIFY(session.Show(1));
    session.Toggle(1);
    session.Reveal(Right(false, true, true));
    QVERIFY(!session.Marked(1) && session.Marked(2) && session.Marked(3));
    // Revealing is no verdict, and none follows: the marks are the program's.
    QVERIFY(!session.VerdictShown());
    QVERIFY(session.Revealed());
    QCOMPARE(session.Judge(Right(false, true, true)), LearnVerdict::None);
    QVERIFY(!session.VerdictShown());
}

void TestLearnSession::emptySessionIgnoresWhatNeedsAQuestion()
{
    LearnSession session = Loaded(5);
    QVERIFY(!session.Show(9)); // a start beyond the set
    session.Toggle(1);
    session.Reveal(Right(true, true, true));
    QVERIFY(!session.Marked(1) && !session.Marked(2));
    QCOMPARE(session.Judge(Right(false, false, false)), LearnVerdict::None);
    QCOMPARE(session.JudgeMove(Right(false, false, false)), LearnVerdict::None);
    QVERIFY(!session.VerdictShown());
    QCOMPARE(session.Current(), 0);
    // "Od początku" still shows question 1.
    QVERIFY(session.Show(1));
    QCOMPARE(session.Current(), 1);
}

void TestLearnSession::storedPlaceOutsideTheSetIsItsStart_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("within") << 7 << 7;
    QTest::newRow("last") << 511 << 511;
    QTest::newRow("beyond") << 999999 << 1;
    QTest::newRow("one beyond") << 512 << 1;
    QTest::newRow("negative") << -5 << 1;
    QTest::newRow("none") << 0 << 1;
}

void TestLearnSession::storedPlaceOutsideTheSetIsItsStart()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    LearnSession session = Loaded(511);
    QVERIFY(session.Show(session.PlaceOf(stored)));
    QCOMPARE(session.Position(), QStringLiteral("%1 / 511").arg(shown));
}

QTEST_GUILESS_MAIN(TestLearnSession)
#include "tst_learnsession.moc"
