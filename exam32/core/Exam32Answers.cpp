#include "Exam32Answers.h"

#include <MainDB.h>

namespace Exam32Answers {

std::vector<AnswerRecord> Of(int userId, const Exam32Outcome &outcome)
{
    std::vector<AnswerRecord> answers;
    answers.reserve(outcome.items.size());
    const QDateTime when = outcome.finishedAt;
    for (const Exam32OutcomeItem &item : outcome.items) {
        answers.push_back({userId, item.source, item.number, AnswerLog::Exam32,
                           item.given.isNull() ? QString() : QString(item.given), item.correct, when});
    }
    return answers;
}

StoreStatus Record(MainDB &db, int userId, const Exam32Outcome &outcome, QString *error)
{
    return AnswerLog::Record(db, Of(userId, outcome), error);
}

} // namespace Exam32Answers
