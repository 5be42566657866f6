#include "HistoryKeys.h"

#include "AnswerHistory.h"
#include "Mistakes.h"
#include "ReviewSchedule.h"

#include <QHash>

namespace HistoryKeys {

namespace {

QStringList KeysOf(const std::vector<QuestionRef> &refs, const TQuestionBank &bank)
{
    QHash<int, QString> keyOf;
    for (const QString &key : bank.Numbers()) {
        bool isNumber = false;
        const int number = key.trimmed().toInt(&isNumber);
        if (isNumber)
            keyOf.insert(number, key);
    }
    QStringList keys;
    for (const QuestionRef &ref : refs) {
        const auto found = keyOf.constFind(ref.number);
        if (found != keyOf.constEnd())
            keys << *found;
    }
    return keys;
}

} // namespace

QStringList Mistakes(MainDB &db, int userId, const TQuestionBank &bank)
{
    const StoreAnswer<std::vector<AnswerRecord>> answers = AnswerLog::Read(db, userId);
    return KeysOf(::Mistakes::Of(AnswerHistory(answers.value), QLatin1String(AnswerLog::Classic)), bank);
}

QStringList DueToday(MainDB &db, int userId, const TQuestionBank &bank, const QDate &today)
{
    const StoreAnswer<std::vector<AnswerRecord>> answers = AnswerLog::Read(db, userId);
    return KeysOf(ReviewSchedule::DueToday(answers.value, today, QLatin1String(AnswerLog::Classic)), bank);
}

} // namespace HistoryKeys
