// One exam without a window: moves and the grid state a question gets back, marks, judging,
// and the settings and sets that do not fit the 36 places of the grid.
#include <Cp1250.h>
#include <ExamRules.h>
#include <ExamSession.h>
#include <QuestionBank.h>

#include <QTest>

namespace {

// Three questions: 1 has the key A, 2 the key A and C, 3 no correct answer at all.
TQuestionBank Bank()
{
    return TQuestionBank::FromText(Cp1250::EncodeLossy(QStringLiteral("[1]\nQ=Pierwsze\nV1=1\n"
                                                                      "[2]\nQ=Drugie\nV1=1\nV3=1\n"
                                                                      "[3]\nQ=Trzecie\n")));
}

} // namespace

class TestExamSession : public QObject
{
    Q_OBJECT

private slots:
    void movesGiveTheLeftQuestionItsStateBack();
    void reviewAfterTheEndChangesNothing_data();
    void reviewAfterTheEndChangesNothing();
    void keyOnlyAfterTheEnd();
    void judging_data();
    void judging();
    void finishJudgesEveryQuestionOfTheCount();
    void setsThatDoNotFit_data();
    void setsThatDoNotFit();
    void settingsFit_data();
    void settingsFit();
    void verdictAndSummary_data();
    void verdictAndSummary();
    void summaryCountsInPolish_data();
    void summaryCountsInPolish();
};

void TestExamSession::movesGiveTheLeftQuestionItsStateBack()
{
    const TQuestionBank bank = Bank();
    ExamSession session(bank);
    session.SetQuestionCount(3);
    session.LoadSet({"1", "2", "3"});
    QCOMPARE(session.Current(), 0);
    QVERIFY(session.MoveTo(1));
    QCOMPARE(session.State(1), GridState::Current);
    QVERIFY(!session.CanGoBack());
    QVERIFY(session.CanGoForward());
    QVERIFY(session.ToggleMark(2));
    QVERIFY(session.MoveTo(3));
    QCOMPARE(session.State(1), GridState::Answered);
    QVERIFY(!session.CanGoForward());
    QVERIFY(session.MoveTo(2));
    QCOMPARE(session.State(3), GridState::Untouched);
    QVERIFY(session.MoveTo(1));
    QCOMPARE(session.State(1), GridState::Current);
    QVERIFY(session.MoveTo(2));
    QCOMPARE(session.State(1), GridState::Answered); // kept while it was current again
    QVERIFY(!session.MoveTo(4));
    QVERIFY(!session.MoveTo(0));
    QCOMPARE(session.Current(), 2);
    QCOMPARE(session.State(37), GridState::Untouched);
    session.SetState(37, GridState::Wrong); // a button the grid does not have: nothing
    QCOMPARE(session.State(37), GridState::Untouched);
}

void TestExamSession::reviewAfterTheEndChangesNothing_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("keyShown"); // before the move
    const std::pair<int, const char *> questions[] = {{2, "a wrong question"}, {1, "a right question"}};
    for (const auto &[question, name] : questions) {
        QTest::addRow("Poprawna on %s", name) << question << "Poprawna" << true;
        QTest::addRow("a mark on %s", name) << question << "mark" << false;
        QTest::addRow("Poprawna twice on %s", name) << question << "Poprawna twice" << false;
    }
}

// After the end the review shows the key beside the learner's marks; neither it, nor a click
// on an answer, nor a move changes a mark, a grid state or the count of wrong answers.
void TestExamSession::reviewAfterTheEndChangesNothing()
{
    QFETCH(int, question);
    QFETCH(QString, step);
    QFETCH(bool, keyShown);
    const TQuestionBank bank = Bank();
    ExamSession session(bank);
    session.SetQuestionCount(3);
    session.LoadSet({"1", "2", "3"});
    session.MoveTo(1);
    session.ToggleMark(1); // right: the key is A
    session.MoveTo(2);
    session.ToggleMark(1); // wrong: the key is A and C
    session.MoveTo(3);     // right: nothing to mark
    QCOMPARE(session.Finish(), 1);
    const auto marks = [&session] {
        QList<bool> all;
        for (int n = 1; n <= 3; ++n)
            for (int k = 1; k <= 3; ++k)
                all << session.Mark(n, k);
        return all;
    };
    const auto states = [&session] { return QList<GridState>{session.State(1), session.State(2), session.State(3)}; };
    const auto wrong = [&session] {
        int count = 0;
        for (int n = 1; n <= 3; ++n)
            count += session.CzyPoprawna(n) ? 0 : 1;
        return count;
    };
    const QList<bool> marksJudged = marks();
    const QList<GridState> statesJudged{GridState::Right, GridState::Wrong, GridState::Right};
    QCOMPARE(states(), statesJudged);

    QVERIFY(session.MoveTo(question));
    QCOMPARE(states(), statesJudged); // the question shown keeps its verdict
    if (step == QLatin1String("Poprawna")) {
        QVERIFY(session.ToggleKey());
    } else if (step == QLatin1String("Poprawna twice")) {
        QVERIFY(session.ToggleKey());
        QVERIFY(session.ToggleKey());
    } else {
        QVERIFY(!session.ToggleMark(2));
        QVERIFY(!session.ToggleMark(3));
        session.SetMark(1, !session.Mark(question, 1));
    }
    QCOMPARE(session.KeyShown(), keyShown);
    QCOMPARE(marks(), marksJudged);

    QVERIFY(session.MoveTo(question == 1 ? 3 : 1));
    QVERIFY(!session.KeyShown()); // a move hides the key
    QCOMPARE(marks(), marksJudged);
    QCOMPARE(states(), statesJudged);
    QCOMPARE(wrong(), 1);
}

void TestExamSession::keyOnlyAfterTheEnd()
{
    const TQuestionBank bank = Bank();
    ExamSession session(bank);
    session.SetQuestionCount(3);
    session.LoadSet({"1", "2", "3"});
    QVERIFY(!session.ToggleMark(1)); // no question shown yet
    session.MoveTo(2);
    QVERIFY(!session.ToggleKey()); // the exam runs: the key stays hidden
    QVERIFY(!session.KeyShown());
    QCOMPARE(session.Key(2), (std::array<bool, 3>{true, false, true}));
    QCOMPARE(session.Key(4), (std::array<bool, 3>{false, false, false}));
    QVERIFY(session.ToggleMark(1));
    QVERIFY(!session.ToggleMark(4));
    session.Finish();
    QVERIFY(session.ToggleKey());
    QVERIFY(session.KeyShown());
}

void TestExamSession::judging_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QList<int>>("marks");
    QTest::addColumn<bool>("right");
    QTest::newRow("key A, marked A") << "1" << QList<int>{1} << true;
    QTest::newRow("key A, nothing marked") << "1" << QList<int>{} << false;
    QTest::newRow("key A, marked A and B") << "1" << QList<int>{1, 2} << false;
    QTest::newRow("key A and C, only A: partly right is wrong") << "2" << QList<int>{1} << false;
    QTest::newRow("key A and C, marked A and C") << "2" << QList<int>{1, 3} << true;
    QTest::newRow("no correct answer, nothing marked") << "3" << QList<int>{} << true;
    QTest::newRow("number the bank lacks, nothing marked") << "77" << QList<int>{} << true;
    QTest::newRow("number the bank lacks, a mark") << "77" << QList<int>{2} << false;
}

void TestExamSession::judging()
{
    QFETCH(QString, number);
    QFETCH(QList<int>, marks);
    QFETCH(bool, right);
    const TQuestionBank bank = Bank();
    ExamSession session(bank);
    session.SetQuestionCount(1);
    session.LoadSet({number});
    session.MoveTo(1);
    for (int k : marks)
        session.ToggleMark(k);
    QCOMPARE(session.CzyPoprawna(1), right);
}

void TestExamSession::finishJudgesEveryQuestionOfTheCount()
{
    const TQuestionBank bank = Bank();
    ExamSession session(bank);
    session.SetQuestionCount(3);
    session.LoadSet({"1", "2", "3"});
    session.MoveTo(1);
    session.ToggleMark(1);
    session.MoveTo(2);
    QCOMPARE(session.Finish(), 1);
    QCOMPARE(session.Phase(), ExamPhase::Finished);
    QCOMPARE(session.State(1), GridState::Right);
    QCOMPARE(session.State(2), GridState::Wrong);
    QCOMPARE(session.State(3), GridState::Right);
    QCOMPARE(session.State(4), GridState::Untouched);
    session.MoveTo(1);
    QCOMPARE(session.State(2), GridState::Wrong);
    QCOMPARE(session.State(1), GridState::Right); // shown, still as judged
}

void TestExamSession::setsThatDoNotFit_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("wrong");
    QTest::newRow("no set file") << QStringList{} << 18 << 0 << 18;
    QTest::newRow("fewer lines than the count") << QStringList{"3", "3"} << 5 << 2 << 3;
    QTest::newRow("more lines than the count") << QStringList{"3", "3", "1", "1"} << 2 << 2 << 0;
    QTest::newRow("count above the grid") << QStringList(40, "3") << 40 << 36 << 0;
    QTest::newRow("count below one") << QStringList{"3", "1"} << -2 << 1 << 0;
}

void TestExamSession::setsThatDoNotFit()
{
    QFETCH(QStringList, lines);
    QFETCH(int, count);
    QFETCH(int, length);
    QFETCH(int, wrong);
    const TQuestionBank bank = Bank();
    ExamSession session(bank);
    session.SetQuestionCount(count);
    session.LoadSet(lines);
    QCOMPARE(session.SetLength(), length);
    QVERIFY(session.QuestionCount() >= 1 && session.QuestionCount() <= 36);
    QCOMPARE(session.MoveTo(length + 1), false);
    QCOMPARE(session.SetLine(length + 1), QString());
    QCOMPARE(session.Finish(), wrong);
}

void TestExamSession::settingsFit_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("fittedSeconds");
    QTest::addColumn<int>("fittedCount");
    QTest::newRow("as read") << 1800 << 20 << 1800 << 20;
    QTest::newRow("the grid's 36") << 60 << 36 << 60 << 36;
    QTest::newRow("count 0") << 1500 << 0 << 1500 << 18;
    QTest::newRow("count negative") << 1500 << -1 << 1500 << 18;
    QTest::newRow("count above the grid") << 1500 << 37 << 1500 << 36;
    QTest::newRow("no time") << 0 << 18 << 1500 << 18;
    QTest::newRow("negative time") << -600 << 18 << 1500 << 18;
    QTest::newRow("a day") << 86400 << 18 << 86400 << 18;
    QTest::newRow("beyond a day") << 2147483647 << 18 << 86400 << 18;
}

void TestExamSession::settingsFit()
{
    QFETCH(int, seconds);
    QFETCH(int, count);
    QFETCH(int, fittedSeconds);
    QFETCH(int, fittedCount);
    const TExamSettings fitted = ExamRules::Fit({seconds, count});
    QCOMPARE(fitted.TimeLimitSeconds, fittedSeconds);
    QCOMPARE(fitted.QuestionCount, fittedCount);
}

void TestExamSession::verdictAndSummary_data()
{
    QTest::addColumn<int>("wrong");
    QTest::addColumn<QString>("verdict");
    const QString rule = QStringLiteral(" Egzamin zdaje się przy najwyżej 2 błędnych odpowiedziach.");
    QTest::newRow("none wrong") << 0 << QStringLiteral("Wynik: pozytywny.") + rule;
    QTest::newRow("2 wrong: the most that passes") << 2 << QStringLiteral("Wynik: pozytywny.") + rule;
    QTest::newRow("3 wrong") << 3 << QStringLiteral("Wynik: negatywny.") + rule;
    QTest::newRow("every one wrong") << 18 << QStringLiteral("Wynik: negatywny.") + rule;
}

void TestExamSession::verdictAndSummary()
{
    QFETCH(int, wrong);
    QFETCH(QString, verdict);
    QCOMPARE(ExamRules::Verdict(wrong), verdict);
    QCOMPARE(ExamRules::Passed(wrong), wrong <= 2);
}

void TestExamSession::summaryCountsInPolish_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("summary");
    const QString rule = QStringLiteral(" Egzamin zdaje się przy najwyżej 2 błędnych odpowiedziach.");
    QTest::newRow("the delivered settings") << 18 << 25 << QStringLiteral("Egzamin: 18 pytań, 25 minut.") + rule;
    QTest::newRow("one of each") << 1 << 1 << QStringLiteral("Egzamin: 1 pytanie, 1 minuta.") + rule;
    QTest::newRow("a few") << 2 << 24 << QStringLiteral("Egzamin: 2 pytania, 24 minuty.") + rule;
    QTest::newRow("12 to 14 take many") << 12 << 14 << QStringLiteral("Egzamin: 12 pytań, 14 minut.") + rule;
    QTest::newRow("22 and a day") << 22 << 1440 << QStringLiteral("Egzamin: 22 pytania, 1440 minut.") + rule;
}

void TestExamSession::summaryCountsInPolish()
{
    QFETCH(int, count);
    QFETCH(int, minutes);
    QFETCH(QString, summary);
    QCOMPARE(ExamRules::Summary({minutes * 60, count}), summary);
}

QTEST_MAIN(TestExamSession)
#include "tst_session.moc"
