// The learning screen keeps every judged answer in the learner's history, with the place in
// the set, on a program folder of the test's own: "Sprawdź" and the check before a move each
// write one answer (the question's number, the marks, the verdict); showing the right answer
// or moving after a verdict writes none.
#include "LearnFixture.h"

#include "TNaukaForm.h"

#include <QTest>

namespace {

const QString SetName = QStringLiteral("b.txt");

TNaukaForm *OpenLearning(LearnFixture &fixture, int start)
{
    fixture.main->GetStation().State().learnSetName = SetName;
    auto *learn = qobject_cast<TNaukaForm *>(fixture.main->OpenForm(ScreenId::Learn));
    learn->LoadZestaw(SetName, start);
    return learn;
}

} // namespace

class TestLearnAnswers : public QObject
{
    Q_OBJECT

private slots:
    void judgedAnswersAreKept()
    {
        const auto onlyA = [](const TQuestion &q) { return q.V1 && !q.V2 && !q.V3; };
        const QStringList keys = BankKeys::Where(onlyA, 3);
        LearnFixture fixture;
        fixture.Set(SetName, keys);
        fixture.Start();
        TNaukaForm *learn = OpenLearning(fixture, 1);
        for (int i = 0; i < 4; ++i)
            MessageWindowAnswers().AnswerNext(ModalResult::Ok);

        learn->_odp_1_Click();
        learn->SprawdzButtonClick(); // 1: A, right
        learn->NextButtonClick();    // judged already: no second answer
        learn->_odp_1_Click();
        learn->_odp_3_Click();
        learn->NextButtonClick();     // 2: A and C, wrong, checked before the move; 2 stays shown
        learn->NextButtonClick();     // on to 3
        learn->PoprawnaButtonClick(); // 3: shown, not answered
        learn->FirstButtonClick();    // the program's answer is no answer: back to 2 without a verdict
        learn->SprawdzButtonClick();  // 2 again in this visit: its verdict stands, not judged twice

        QSqlQuery rows = fixture.Query(
            QStringLiteral("SELECT user_id, zrodlo, numer, forma, odpowiedz, poprawna FROM odpowiedzi ORDER BY id"),
            {});
        QStringList kept;
        while (rows.next()) {
            QStringList values;
            for (int i = 0; i < 6; ++i)
                values << rows.value(i).toString();
            kept << values.join(QLatin1Char('|'));
        }
        QCOMPARE(kept,
                 (QStringList{
                     QStringLiteral("1|classic|%1|nauka|1|1").arg(keys[0].toInt()),
                     QStringLiteral("1|classic|%1|nauka|13|0").arg(keys[1].toInt()),
                 }));
        // The place goes with each answer: the question judged last.
        QCOMPARE(fixture.Stored(1, SetName), 2);
    }
};

QTEST_MAIN(TestLearnAnswers)
#include "tst_answers.moc"
