#pragma once

#include <ExamSets.h>

// What an exam runs with when the settings of Info.ini do not fit the screen: the grid has
// 36 places, and the clock counts whole seconds of at most a day.
//   question count 0 or below: the default 18, as for a missing key;
//   question count above 36: 36, as many as the grid can show;
//   time limit 0 or below: the default 25 minutes, as for a missing key;
//   time limit above a day: a day.
namespace ExamRules {

inline constexpr int GridPlaces = 36;
inline constexpr int LongestTimeLimitSeconds = 24 * 60 * 60;
// An exam is passed with at most this many wrong answers.
inline constexpr int MostWrongToPass = 2;

TExamSettings Fit(const TExamSettings &read);

} // namespace ExamRules
