#pragma once

#include "Exam32Bank.h"

#include <QString>

#include <vector>

class RandomSource;

// One question as drawn for an exam: the bank's question, the points the draw gives it (its
// own, or those of the place it fills when the bank has none or too few of its weight) and
// the bank it came from.
struct Exam32DrawnQuestion
{
    Exam32Question question;
    int points = 0;
    QString source; // "own32" or "catalogue"
};

// The 32 questions of one exam, or why there are none.
struct Exam32DrawnSet
{
    std::vector<Exam32DrawnQuestion> questions; // 20 basic, then 12 specialist
    QString refusal;                            // a Polish message for the learner; empty when drawn

    bool IsDrawn() const { return refusal.isEmpty(); }
};

// The draw by the form's distribution (docs/exam32.md, "The draw"): 20 basic questions
// (10 × 3, 6 × 2, 4 × 1 points) and 12 specialist ones (6 × 3, 4 × 2, 2 × 1), none twice,
// only those of the category. A weight that runs short is filled first from questions
// without points, then from the nearest weight (a tie goes to the heavier); such a question
// counts with the points of the place it fills, so an exam is always worth 74 points. Each
// kind is shown in a random order, the basic questions first.
namespace Exam32Draw {

Exam32DrawnSet Draw(const Exam32Bank &bank, const QString &category, RandomSource &random);
Exam32DrawnSet Draw(const std::vector<Exam32Question> &questions, const QString &source, const QString &category,
                    RandomSource &random);

} // namespace Exam32Draw
