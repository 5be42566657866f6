#pragma once

#include <ExamSets.h>

#include <QString>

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

bool Passed(int wrong);
// "Egzamin zdaje się przy najwyżej 2 błędnych odpowiedziach."
QString PassRule();
// "Wynik: negatywny. Egzamin zdaje się przy najwyżej 2 błędnych odpowiedziach."
QString Verdict(int wrong);
// What the start screen says of an exam with these (fitted) settings:
// "Egzamin: 18 pytań, 25 minut. Egzamin zdaje się przy najwyżej 2 błędnych odpowiedziach."
QString Summary(const TExamSettings &settings);

} // namespace ExamRules
