#pragma once

#include <QuestionBank.h>

#include <QDate>
#include <QStringList>

class MainDB;

// The learner's own learning sets of the classic bank as the learning screen takes them: the
// keys of the bank's questions in "Moje błędy" or due in "Powtórki na dziś", in their order.
// A question the bank no longer holds is left out; a database that refuses gives none.
namespace HistoryKeys {

QStringList Mistakes(MainDB &db, int userId, const TQuestionBank &bank);
QStringList DueToday(MainDB &db, int userId, const TQuestionBank &bank, const QDate &today);

} // namespace HistoryKeys
