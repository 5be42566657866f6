#pragma once

#include <QSqlDatabase>
#include <QStringList>

class MainDB;

// Brings a database made by an earlier version of the program up to the present schema, in
// place, with every row kept. Each step adds something the earlier schema lacks and is
// skipped where it is there already, so that the upgrade may run any number of times, from
// any station or tool, while other stations go on working: a program that does not know a
// step's columns keeps working on the upgraded tables.
namespace SchemaUpgrade {

// The numbers beside each stored result: how many answers were wrong, and "yes" when the
// exam was passed, "no" when it was failed. Empty (unknown) on results stored before.
inline constexpr char WrongAnswersColumn[] = "bledne";
inline constexpr char PassedColumn[] = "zdany";
// The result of today's exam form: the points won, and the form's name (Exam32Form). Empty on
// the classic exam's results and on results stored before.
inline constexpr char PointsColumn[] = "punkty";
inline constexpr char FormColumn[] = "forma";
inline constexpr char Exam32Form[] = "2013";

// The hash of a learner's optional PIN (LearnerPin); empty: no PIN.
inline constexpr char LearnerPinColumn[] = "pin";

// Whether wyniki holds the numbers beside the result sheet.
bool HasResultNumbers(const QSqlDatabase &connection);
// Whether wyniki holds the points and the form of today's exam form.
bool HasExam32Result(const QSqlDatabase &connection);
// Whether a step is missing, looked at without a transaction (so without waiting for another
// station's lock).
bool Missing(const QSqlDatabase &connection);

// The table of the learner's answers (odpowiedzi), a step of its own: added in a transaction
// of its own where it is missing. The program takes this step itself when it opens a database
// made before the table, so that answers are kept from its first start on; added tells
// whether it made the table. False, with nothing changed and error telling why, on failure.
bool AddAnswerTable(MainDB &db, bool *added, QString *error);

// Applies every step the database lacks, all in one transaction. applied receives the
// changes made ("wyniki.bledne", "odpowiedzi", ...), none when the database was up to date already. False,
// with nothing changed and error telling why, on failure.
bool Apply(MainDB &db, QStringList *applied, QString *error);

} // namespace SchemaUpgrade
