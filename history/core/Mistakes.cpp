#include "Mistakes.h"

namespace Mistakes {

bool IsMistake(const AnswerHistory::Question &question)
{
    int rightSinceWrong = 0;
    for (auto verdict = question.verdicts.rbegin(); verdict != question.verdicts.rend(); ++verdict) {
        if (!*verdict)
            return rightSinceWrong < RightInARowToLeave;
        ++rightSinceWrong;
    }
    return false; // never wrong
}

std::vector<QuestionRef> Of(const AnswerHistory &history, const QString &source)
{
    std::vector<QuestionRef> mistakes;
    for (const AnswerHistory::Question &question : history.Questions()) {
        if ((source.isEmpty() || question.ref.source == source) && IsMistake(question))
            mistakes.push_back(question.ref);
    }
    return mistakes;
}

} // namespace Mistakes
