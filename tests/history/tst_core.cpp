// The learner's history without a window, on a manual clock: "Moje błędy", the Leitner
// schedule of "Powtórki na dziś" across days and a clock set back, mastery per topic, and
// readiness on constructed records.

#include <AnswerHistory.h>
#include <Exam32Draw.h>
#include <Exam32Rules.h>
#include <Mistakes.h>
#include <Readiness.h>
#include <ReviewSchedule.h>
#include <TopicMastery.h>

#include <Clock.h>

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(std::vector<bool>)

namespace {

const QDateTime kStart(QDate(2026, 3, 2), QTime(18, 0));

AnswerRecord Answer(const QString &source, int number, bool right, const QDateTime &when)
{
    return {1, source, number, AnswerLog::Learning, QString(), right, when};
}

// The verdicts of question classic:1, one a minute from kStart.
std::vector<AnswerRecord> Verdicts(const std::vector<bool> &verdicts)
{
    std::vector<AnswerRecord> answers;
    QDateTime when = kStart;
    for (const bool right : verdicts) {
        answers.push_back(Answer(AnswerLog::Classic, 1, right, when));
        when = when.addSecs(60);
    }
    return answers;
}

// A bank of today's form with enough questions of each kind and weight: numbers 1000 + i.
std::vector<Exam32Question> Bank()
{
    std::vector<Exam32Question> questions;
    int number = 1000;
    for (const bool basic : {true, false}) {
        for (const int points : Exam32Rules::Weights) {
            for (int i = 0; i < 30; ++i) {
                Exam32Question question;
                question.number = ++number;
                question.kind = basic ? Exam32Question::Kind::Basic : Exam32Question::Kind::Specialist;
                question.points = points;
                question.answer = basic ? QLatin1Char('T') : QLatin1Char('A');
                questions.push_back(question);
            }
        }
    }
    return questions;
}

Readiness::Draw DrawOf(const std::vector<Exam32Question> &bank)
{
    return [&bank](RandomSource &random) {
        std::vector<Readiness::Place> places;
        for (const Exam32DrawnQuestion &drawn :
             Exam32Draw::Draw(bank, QLatin1String(AnswerLog::Own32), QStringLiteral("B"), random).questions)
            places.push_back({drawn.question.number, drawn.points});
        return places;
    };
}

} // namespace

class TestHistoryCore : public QObject
{
    Q_OBJECT

private slots:
    void mistakesRule_data()
    {
        QTest::addColumn<std::vector<bool>>("verdicts");
        QTest::addColumn<bool>("mistake");
        QTest::newRow("never answered wrong") << std::vector<bool>{true, true} << false;
        QTest::newRow("wrong once") << std::vector<bool>{false} << true;
        QTest::newRow("right first, then wrong") << std::vector<bool>{true, false} << true;
        QTest::newRow("one right after wrong is not enough") << std::vector<bool>{false, true} << true;
        QTest::newRow("two right in a row leave") << std::vector<bool>{false, true, true} << false;
        QTest::newRow("broken streak stays") << std::vector<bool>{false, true, false, true} << true;
        QTest::newRow("wrong again after leaving") << std::vector<bool>{false, true, true, false} << true;
    }

    void mistakesRule()
    {
        QFETCH(std::vector<bool>, verdicts);
        QFETCH(bool, mistake);
        const AnswerHistory history(Verdicts(verdicts));
        const std::vector<QuestionRef> mistakes = Mistakes::Of(history);
        QCOMPARE(mistakes.size(), mistake ? 1u : 0u);
        if (mistake)
            QCOMPARE(mistakes.front().Text(), QStringLiteral("classic:1"));
    }

    // Answers are grouped by bank and number: the same number in two banks are two questions,
    // and a bank asked for shows its own only, in the order first answered.
    void mistakesPerBank()
    {
        const std::vector<AnswerRecord> answers{
            Answer(AnswerLog::Classic, 7, false, kStart),   Answer(AnswerLog::Own32, 7, true, kStart),
            Answer(AnswerLog::Catalogue, 3, false, kStart), Answer(AnswerLog::Classic, 2, false, kStart),
            Answer(AnswerLog::Own32, 7, false, kStart),
        };
        const AnswerHistory history(answers);
        QStringList all;
        for (const QuestionRef &ref : Mistakes::Of(history))
            all << ref.Text();
        QCOMPARE(all, (QStringList{"classic:7", "own32:7", "catalogue:3", "classic:2"}));
        QCOMPARE(Mistakes::Of(history, QLatin1String(AnswerLog::Classic)).size(), 2u);
        QCOMPARE(history.AnswerCount(QLatin1String(AnswerLog::Own32)), 2);
    }

    // Leitner boxes 1, 2, 4, 8, 16 days, counted in calendar days: answered at 23:59 in box 1,
    // a question is due at the first minute of the next day, not 24 hours later.
    void scheduleAcrossDays()
    {
        ManualClock clock(QDateTime(QDate(2026, 3, 2), QTime(23, 59)));
        std::vector<AnswerRecord> answers{Answer(AnswerLog::Classic, 5, true, clock.Now())};
        auto dueNow = [&] { return ReviewSchedule::DueToday(answers, clock.Now().date()).size() == 1; };
        auto box = [&] { return ReviewSchedule::Cards(answers, clock.Now().date()).front().box; };

        QVERIFY(!dueNow());
        clock.Advance(60 * 1000); // 00:00 of the next day
        QVERIFY(dueNow());
        // Right when due: one box up each time, each interval counted from that day.
        for (const int interval : {2, 4, 8, 16, 16}) {
            answers.push_back(Answer(AnswerLog::Classic, 5, true, clock.Now()));
            QCOMPARE(box(), std::min(ReviewSchedule::BoxCount, 1 + static_cast<int>(answers.size()) - 1));
            clock.Set(clock.Now().addDays(interval - 1));
            QVERIFY2(!dueNow(), qPrintable(clock.Now().toString()));
            clock.Set(clock.Now().addDays(1));
            QVERIFY2(dueNow(), qPrintable(clock.Now().toString()));
        }
        QCOMPARE(box(), 5);
        // A wrong answer sends it back to box 1: due the next day.
        answers.push_back(Answer(AnswerLog::Classic, 5, false, clock.Now()));
        QCOMPARE(box(), 1);
        QVERIFY(!dueNow());
        clock.Set(clock.Now().addDays(1));
        QVERIFY(dueNow());
    }

    // Answering a question again and again before it is due does not move it up.
    void earlyRightAnswersKeepTheBox()
    {
        std::vector<AnswerRecord> answers;
        for (int i = 0; i < 10; ++i)
            answers.push_back(Answer(AnswerLog::Classic, 9, true, kStart.addSecs(i * 60)));
        const ReviewSchedule::Card card = ReviewSchedule::Cards(answers, kStart.date()).front();
        QCOMPARE(card.box, 1);
        QCOMPARE(card.due, kStart.date().addDays(1));
    }

    // The station's clock set back: answers written "in the future" count as given today and
    // keep the order they were written in; nothing is due in the past or lost.
    void scheduleWithClockSetBack()
    {
        const QDate today(2026, 3, 10);
        const std::vector<AnswerRecord> answers{
            Answer(AnswerLog::Classic, 1, false, QDateTime(QDate(2026, 3, 20), QTime(9, 0))), // clock ahead then
            Answer(AnswerLog::Classic, 1, true, QDateTime(QDate(2026, 3, 9), QTime(9, 0))),   // set back since
            Answer(AnswerLog::Classic, 1, true, QDateTime(QDate(2026, 3, 9), QTime(9, 5))),
            Answer(AnswerLog::Classic, 2, true, QDateTime(QDate(2026, 4, 1), QTime(9, 0))),
        };
        const std::vector<ReviewSchedule::Card> cards = ReviewSchedule::Cards(answers, today);
        QCOMPARE(cards.size(), 2u);
        // Question 1: wrong "today", then right twice on the 9th, before it was due: box 1.
        QCOMPARE(cards[0].box, 1);
        QCOMPARE(cards[0].due, QDate(2026, 3, 10));
        QCOMPARE(cards[1].due, today.addDays(1));
        QCOMPARE(ReviewSchedule::DueToday(answers, today).size(), 1u);
        // The mistakes follow the order written, not the times: two right answers after the
        // wrong one.
        QVERIFY(!Mistakes::IsMistake(*AnswerHistory(answers).Find({AnswerLog::Classic, 1})));
    }

    void topicMastery()
    {
        const Topic topic{
            QStringLiteral("Znaki"),
            {{AnswerLog::Classic, 1}, {AnswerLog::Classic, 2}, {AnswerLog::Classic, 3}, {AnswerLog::Classic, 4}}};
        const AnswerHistory history({
            Answer(AnswerLog::Classic, 1, true, kStart), Answer(AnswerLog::Classic, 2, true, kStart),
            Answer(AnswerLog::Classic, 2, false, kStart), // last answer wrong
            Answer(AnswerLog::Classic, 3, false, kStart),
            Answer(AnswerLog::Classic, 3, true, kStart), // last answer right
            Answer(AnswerLog::Own32, 4, true, kStart),   // another bank's 4
        });
        const TopicMastery mastery = TopicMastery::Of(topic, history);
        QCOMPARE(mastery.questions, 4);
        QCOMPARE(mastery.seen, 3);
        QCOMPARE(mastery.lastRight, 2);
        QCOMPARE(mastery.NeverSeen(), 1);
        QCOMPARE(mastery.Share(), 0.5);
    }

    void passChance_data()
    {
        QTest::addColumn<QVector<int>>("points");
        QTest::addColumn<QVector<double>>("chances");
        QTest::addColumn<int>("pass");
        QTest::addColumn<double>("expected");
        QTest::newRow("sure") << QVector<int>{3, 2} << QVector<double>{1.0, 1.0} << 5 << 1.0;
        QTest::newRow("one coin") << QVector<int>{3} << QVector<double>{0.5} << 3 << 0.5;
        QTest::newRow("either of two") << QVector<int>{2, 2} << QVector<double>{0.5, 0.5} << 2 << 0.75;
        QTest::newRow("heavy one needed") << QVector<int>{3, 1, 1} << QVector<double>{0.2, 1.0, 1.0} << 4 << 0.2;
        QTest::newRow("nothing needed") << QVector<int>{1} << QVector<double>{0.0} << 0 << 1.0;
    }

    void passChance()
    {
        QFETCH(QVector<int>, points);
        QFETCH(QVector<double>, chances);
        QFETCH(int, pass);
        QFETCH(double, expected);
        std::vector<std::pair<int, double>> places;
        for (int i = 0; i < points.size(); ++i)
            places.emplace_back(points[i], chances[i]);
        QVERIFY(std::abs(Readiness::PassChance(places, pass) - expected) < 1e-12);
    }

    // Right on every question of the bank: ready; the basis is the answers to that bank.
    void readinessAllRight()
    {
        const std::vector<Exam32Question> bank = Bank();
        std::vector<AnswerRecord> answers;
        for (const Exam32Question &question : bank)
            answers.push_back(Answer(AnswerLog::Own32, question.number, true, kStart));
        answers.push_back(Answer(AnswerLog::Classic, 1, false, kStart)); // another bank: not counted
        const auto random = RandomSource::Seeded(1);
        const ReadinessEstimate estimate = Readiness::Estimate(AnswerHistory(answers), AnswerLog::Own32, DrawOf(bank),
                                                               Exam32Rules::PassPoints, *random);
        QVERIFY(estimate.shown);
        QCOMPARE(estimate.basis, static_cast<int>(bank.size()));
        QVERIFY2(estimate.chance > 0.999, qPrintable(QString::number(estimate.chance)));
    }

    // Below the minimum of answers (never seen at all, or too few) nothing is shown.
    void readinessHiddenBelowMinimum_data()
    {
        QTest::addColumn<int>("answers");
        QTest::newRow("never seen") << 0;
        QTest::newRow("one short") << Readiness::MinimumAnswers - 1;
    }

    void readinessHiddenBelowMinimum()
    {
        QFETCH(int, answers);
        const std::vector<Exam32Question> bank = Bank();
        std::vector<AnswerRecord> record;
        for (int i = 0; i < answers; ++i)
            record.push_back(Answer(AnswerLog::Own32, bank[i % bank.size()].number, true, kStart));
        const auto random = RandomSource::Seeded(2);
        const ReadinessEstimate estimate = Readiness::Estimate(AnswerHistory(record), AnswerLog::Own32, DrawOf(bank),
                                                               Exam32Rules::PassPoints, *random);
        QVERIFY(!estimate.shown);
        QCOMPARE(estimate.basis, answers);
    }

    // A known mix: right on every 3- and 1-point question; on the 2-point ones two of the last
    // three answers right (an older wrong answer no longer counts). A draw holds ten 2-point
    // questions, each lost with chance 1/3, and passing (68 of 74) allows three of them lost:
    // P(Bin(10, 1/3) <= 3) = 0.559264. The figure must lie within its stated error of that.
    void readinessKnownMix()
    {
        const std::vector<Exam32Question> bank = Bank();
        std::vector<AnswerRecord> answers;
        for (const Exam32Question &question : bank) {
            const std::vector<bool> verdicts =
                question.points == 2 ? std::vector<bool>{true, false, true, true, false} : std::vector<bool>{true};
            for (const bool right : verdicts)
                answers.push_back(Answer(AnswerLog::Own32, question.number, right, kStart));
        }
        double expected = 0.0;
        for (int k = 0; k <= 3; ++k) {
            const double ways = std::tgamma(11) / (std::tgamma(k + 1) * std::tgamma(11 - k));
            expected += ways * std::pow(1.0 / 3, k) * std::pow(2.0 / 3, 10 - k);
        }
        const auto random = RandomSource::Seeded(3);
        const ReadinessEstimate estimate = Readiness::Estimate(AnswerHistory(answers), AnswerLog::Own32, DrawOf(bank),
                                                               Exam32Rules::PassPoints, *random);
        QVERIFY(estimate.shown);
        QVERIFY2(
            std::abs(estimate.chance - expected) <= 3 * estimate.standardError + 1e-9,
            qPrintable(QStringLiteral("%1 vs %2 ± %3").arg(estimate.chance).arg(expected).arg(estimate.standardError)));
    }

    // A question never answered takes the mean of the answered ones: half the bank right,
    // the other half never seen, is as good as all right.
    void readinessUnseenTakesTheMean()
    {
        const std::vector<Exam32Question> bank = Bank();
        std::vector<AnswerRecord> answers;
        for (size_t i = 0; i < bank.size(); i += 2) {
            answers.push_back(Answer(AnswerLog::Own32, bank[i].number, true, kStart));
            answers.push_back(Answer(AnswerLog::Own32, bank[i].number, true, kStart)); // enough for the minimum
        }
        const auto random = RandomSource::Seeded(4);
        const ReadinessEstimate estimate = Readiness::Estimate(AnswerHistory(answers), AnswerLog::Own32, DrawOf(bank),
                                                               Exam32Rules::PassPoints, *random);
        QVERIFY(estimate.shown);
        QVERIFY(estimate.chance > 0.999);
    }
};

QTEST_GUILESS_MAIN(TestHistoryCore)
#include "tst_core.moc"
