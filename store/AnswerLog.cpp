#include "AnswerLog.h"

#include "MainDB.h"
#include "WriteTransaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

bool AnswerRecord::operator==(const AnswerRecord &other) const
{
    return userId == other.userId && source == other.source && number == other.number && form == other.form
        && given == other.given && right == other.right && when == other.when;
}

namespace {

AnswerTime ReadTime(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return AnswerTime(value.toDateTime().toLocalTime());
    const QString text = value.toString();
    const AnswerTime read = AnswerTime::FromText(text);
    return read.isNull() ? AnswerTime(QDateTime::fromString(text, Qt::ISODateWithMs)) : read;
}

} // namespace

namespace AnswerLog {

bool Exists(const QSqlDatabase &connection)
{
    return connection.tables().contains(QLatin1String(Table));
}

bool Append(MainDB &db, const std::vector<AnswerRecord> &answers, QString *error)
{
    if (answers.empty())
        return true;
    QSqlQuery query(db.Connection());
    if (!query.prepare(QStringLiteral("INSERT INTO odpowiedzi (user_id, zrodlo, numer, forma, odpowiedz, poprawna, "
                                      "czas) VALUES (?, ?, ?, ?, ?, ?, ?)"))) {
        *error = query.lastError().text();
        return false;
    }
    for (const AnswerRecord &answer : answers) {
        query.addBindValue(answer.userId);
        query.addBindValue(answer.source);
        query.addBindValue(answer.number);
        query.addBindValue(answer.form);
        query.addBindValue(answer.given);
        query.addBindValue(answer.right ? 1 : 0);
        // Kept to the millisecond in the station's local time, as the clock gives it.
        query.addBindValue(answer.when.Text());
        if (!query.exec()) {
            *error = query.lastError().text();
            return false;
        }
    }
    return true;
}

StoreStatus Record(MainDB &db, const std::vector<AnswerRecord> &answers, QString *error)
{
    if (answers.empty())
        return StoreStatus::Done;
    WriteTransaction transaction(db);
    // Looked at inside the transaction: the table may be added while the station runs.
    if (transaction.Started() && !Exists(db.Connection()))
        return StoreStatus::Done;
    QString failure;
    StoreStatus status = StoreStatus::Refused;
    if (transaction.Started() && Append(db, answers, &failure) && transaction.Commit())
        return StoreStatus::Done;
    if (!transaction.Error().isEmpty()) {
        failure = transaction.Error();
        status = StatusOfFailure(transaction.SqlError(), db.Engine());
    }
    if (error)
        *error = failure;
    return status;
}

StoreAnswer<std::vector<AnswerRecord>> Read(MainDB &db, int userId)
{
    QSqlQuery query(db.Connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT zrodlo, numer, forma, odpowiedz, poprawna, czas FROM odpowiedzi "
                                 "WHERE user_id = ? ORDER BY id"));
    query.addBindValue(userId);
    if (!query.exec())
        return {StatusOfFailure(query.lastError(), db.Engine()), {}, query.lastError().text()};
    std::vector<AnswerRecord> answers;
    while (query.next()) {
        AnswerRecord answer;
        answer.userId = userId;
        answer.source = query.value(0).toString();
        answer.number = query.value(1).toInt();
        answer.form = query.value(2).toString();
        answer.given = query.value(3).toString();
        answer.right = query.value(4).toInt() == 1;
        const QVariant when = query.value(5);
        answer.when = ReadTime(when);
        answers.push_back(std::move(answer));
    }
    return {StoreStatus::Done, std::move(answers), {}};
}

bool Forget(MainDB &db, int userId, QString *error)
{
    QSqlQuery query(db.Connection());
    query.prepare(QStringLiteral("DELETE FROM odpowiedzi WHERE user_id = ?"));
    query.addBindValue(userId);
    if (query.exec())
        return true;
    *error = query.lastError().text();
    return false;
}

} // namespace AnswerLog
