#pragma once

#include "QuestionRef.h"

#include <AnswerLog.h>

#include <QDate>

#include <array>
#include <vector>

// "Powtórki na dziś": spaced repetition by Leitner boxes over the questions a learner has
// answered. A question's first answer puts it into box 1; a wrong answer puts it back into
// box 1; a right answer given on or after its due day moves it one box up (at most box 5),
// one given before then leaves it where it is, so that answering a question ten times in one
// evening does not send it a month away. A question is due on the day of its last answer
// plus its box's interval (1, 2, 4, 8, 16 days), counted in calendar days of the station's
// clock, and is offered on that day and every day after until answered.
//
// The answers are taken in the order written; an answer whose day lies after today (the
// station's clock was set back since) counts as given today, so nothing is lost or due in
// the past, and the question comes back after its interval from today.
namespace ReviewSchedule {

inline constexpr std::array<int, 5> IntervalDays{1, 2, 4, 8, 16};
inline constexpr int BoxCount = static_cast<int>(IntervalDays.size());

struct Card
{
    QuestionRef ref;
    int box = 1; // 1 to 5
    QDate due;
};

// Every question answered (of one bank, or every bank for an empty source), with its box.
std::vector<Card> Cards(const std::vector<AnswerRecord> &answers, const QDate &today, const QString &source = {});
// The questions due today, the longest overdue first.
std::vector<QuestionRef> DueToday(const std::vector<AnswerRecord> &answers, const QDate &today,
                                  const QString &source = {});

} // namespace ReviewSchedule
