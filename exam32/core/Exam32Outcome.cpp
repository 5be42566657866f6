#include "Exam32Outcome.h"

#include "Exam32Rules.h"

#include <algorithm>

int Exam32Outcome::Answered() const
{
    return int(std::count_if(items.begin(), items.end(), [](const Exam32OutcomeItem &i) { return !i.given.isNull(); }));
}

int Exam32Outcome::Correct() const
{
    return int(std::count_if(items.begin(), items.end(), [](const Exam32OutcomeItem &i) { return i.correct; }));
}

Exam32Outcome Exam32Outcome::Of(const Exam32Session &session)
{
    Exam32Outcome outcome;
    const std::vector<Exam32DrawnQuestion> &questions = session.Questions();
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const Exam32DrawnQuestion &drawn = questions[i];
        Exam32OutcomeItem item;
        item.position = int(i) + 1;
        item.number = drawn.question.number;
        item.source = drawn.source;
        item.basic = drawn.question.IsBasic();
        item.given = session.GivenAnswer(int(i));
        item.right = drawn.question.answer;
        item.correct = !item.given.isNull() && item.given == item.right;
        item.points = drawn.points;
        item.won = item.correct ? drawn.points : 0;
        outcome.total += item.won;
        outcome.maxPoints += item.points;
        outcome.items.push_back(item);
    }
    outcome.passed = outcome.total >= Exam32Rules::PassPoints;
    outcome.endedBy = session.EndReason();
    outcome.startedAt = session.StartedAt();
    outcome.finishedAt = session.FinishedAt();
    outcome.seconds = int(session.ElapsedMs() / 1000);
    return outcome;
}

QString Exam32Outcome::EndName(Exam32End end)
{
    switch (end) {
    case Exam32End::NotYet:
        return QStringLiteral("w toku");
    case Exam32End::Completed:
        return QStringLiteral("ukończony");
    case Exam32End::TimeLimit:
        return QStringLiteral("koniec czasu");
    case Exam32End::Ended:
        return QStringLiteral("przerwany");
    }
    return QString();
}
