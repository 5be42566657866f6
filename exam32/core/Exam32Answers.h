#pragma once

#include "Exam32Outcome.h"

#include <AnswerLog.h>

#include <vector>

class MainDB;

// The answers of a finished exam of today's form for the learner's history: one record per
// question, keyed by the question's bank ("own32" or "catalogue") and stable number; an
// unanswered question counts as a wrong answer with nothing given.
namespace Exam32Answers {

std::vector<AnswerRecord> Of(int userId, const Exam32Outcome &outcome);

// Keeps them in a transaction of their own (all or none): the screens call this once when
// an exam ends. Where the exam's result is stored in the database, pass Of(...) to the store
// instead, so that both go in one transaction. A database without the table keeps nothing.
StoreStatus Record(MainDB &db, int userId, const Exam32Outcome &outcome, QString *error = nullptr);

} // namespace Exam32Answers
