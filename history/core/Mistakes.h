#pragma once

#include "AnswerHistory.h"

#include <vector>

// "Moje błędy": the questions a learner got wrong and has not yet put right. A wrong answer
// puts a question in; it leaves after two right answers in a row given after its last wrong
// one (one right answer is not yet enough: it may have been a guess).
namespace Mistakes {

inline constexpr int RightInARowToLeave = 2;

bool IsMistake(const AnswerHistory::Question &question);
// The learner's mistakes of one bank (every bank for an empty source), in the order first
// answered.
std::vector<QuestionRef> Of(const AnswerHistory &history, const QString &source = {});

} // namespace Mistakes
