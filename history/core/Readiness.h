#pragma once

#include "AnswerHistory.h"

#include <functional>
#include <vector>

class RandomSource;

// The chance that a learner passes today's exam form now, estimated from the learner's own
// record (docs/history.md, "Readiness"):
//  - each question's chance of a right answer is the share of right answers among its last
//    three answers; a question never answered takes the learner's mean over the questions
//    of the bank answered so far;
//  - a draw of the form is simulated (the form's own draw: which questions, worth what); for
//    that draw the chance of reaching the pass mark is computed exactly over the points,
//    the questions answered independently;
//  - the estimate is the mean over the simulated draws, with its standard error.
// Shown only from MinimumAnswers answers to questions of the bank on.
struct ReadinessEstimate
{
    bool shown = false;
    double chance = 0.0;
    double standardError = 0.0; // of the mean over the draws
    int basis = 0;              // answers to the bank's questions it rests on
};

namespace Readiness {

inline constexpr int MinimumAnswers = 100;
inline constexpr int RecentAnswers = 3;
inline constexpr int DefaultDraws = 200;

// One place of a drawn exam: the question and the points it counts with.
struct Place
{
    int number = 0;
    int points = 0;
};
using Draw = std::function<std::vector<Place>(RandomSource &)>;

// The chance of at least passPoints from independent questions, each worth its points and
// right with its chance.
double PassChance(const std::vector<std::pair<int, double>> &pointsAndChances, int passPoints);

ReadinessEstimate Estimate(const AnswerHistory &history, const QString &source, const Draw &draw, int passPoints,
                           RandomSource &random, int draws = DefaultDraws);

} // namespace Readiness
