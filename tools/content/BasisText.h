#pragma once

#include <QString>

#include <optional>

struct TQuestion;

// Whether a question's legal basis gives its answer away. The learning screen shows the basis
// before the learner answers, so a basis that names a sign by its meaning ("znak A-1
// „niebezpieczny zakręt w prawo”" above the answer "niebezpiecznym zakrętem w prawo") or
// writes an answer's number ("numer alarmowy 112") tells the learner what to pick. A basis
// cites the act and its unit, and a sign by its code.
namespace BasisText {

// What the basis repeats of the question's answers, e.g. "answer 2" or "answer 1 (number
// 112)", or nothing. Words are compared by their first letters, so that the inflected forms
// of Polish ("zakręt", "zakrętem") match: two words of an answer in a row found in a row in
// the basis, or the one word of a one-word answer, repeat it. What the basis needs to cite
// (an act's title, article, paragraph and point numbers, sign codes) and what the question
// itself states repeat nothing.
std::optional<QString> Revealed(const QString &basis, const TQuestion &question);

} // namespace BasisText
