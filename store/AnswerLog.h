#pragma once

#include "AnswerTime.h"
#include "StoreAnswer.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <vector>

class MainDB;

// One judged answer of a learner, as kept in odpowiedzi.
struct AnswerRecord
{
    int userId = 0;
    QString source; // the bank: "classic", "own32" or "catalogue"
    int number = 0; // the question's number in its bank (the catalogue's stable number)
    QString form;   // where it was given: "nauka", "egzamin" or "egzamin32"
    QString given;  // the answer as the form takes it: "13" (marked answers), "T", "B"; empty for none
    bool right = false;
    AnswerTime when; // the station's wall clock

    bool operator==(const AnswerRecord &other) const;
};

// Every answer a learner gave, one row each, written beside the row it belongs to (the
// learning position, the exam's set or result) in the same transaction.
namespace AnswerLog {

inline constexpr char Table[] = "odpowiedzi";

// The banks and forms the table accepts.
inline constexpr char Classic[] = "classic";
inline constexpr char Own32[] = "own32";
inline constexpr char Catalogue[] = "catalogue";
inline constexpr char Learning[] = "nauka";
inline constexpr char Exam[] = "egzamin";
inline constexpr char Exam32[] = "egzamin32";

// Whether the database holds the table (one made before it has not been upgraded yet).
bool Exists(const QSqlDatabase &connection);

// Appends the answers inside the caller's transaction; false, with error, at the first refusal.
bool Append(MainDB &db, const std::vector<AnswerRecord> &answers, QString *error);
// Appends them in a transaction of their own: all or none. A database without the table (not
// upgraded yet) keeps nothing and answers Done.
StoreStatus Record(MainDB &db, const std::vector<AnswerRecord> &answers, QString *error = nullptr);

// The learner's answers in the order they were written.
StoreAnswer<std::vector<AnswerRecord>> Read(MainDB &db, int userId);

// Removes every answer of the learner, inside the caller's transaction.
bool Forget(MainDB &db, int userId, QString *error);

} // namespace AnswerLog
