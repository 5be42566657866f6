#include "LearnPosition.h"

#include "MainDB.h"

#include <QSqlQuery>

StoreAnswer<std::optional<int>> LearnPosition::Read(MainDB &db, int userId, const QString &zestaw)
{
    QSqlQuery query(db.Connection());
    query.prepare(QStringLiteral("SELECT pytanie FROM nauka WHERE user_id = ? AND zestaw = ? ORDER BY id"));
    query.addBindValue(userId);
    query.addBindValue(zestaw);
    if (!query.exec())
        return {StatusOfFailure(query.lastError(), db.Engine()), std::nullopt, query.lastError().text()};
    if (!query.next())
        return {StoreStatus::Done, std::nullopt, {}};
    return {StoreStatus::Done, query.value(0).toInt(), {}};
}

StoreStatus LearnPosition::Save(MainDB &db, const LearnPosition &position, QString *error)
{
    QSqlQuery query(db.Connection());
    query.prepare(QStringLiteral("INSERT INTO nauka (user_id, zestaw, pytanie) VALUES (?, ?, ?) "
                                 "ON CONFLICT (user_id, zestaw) DO UPDATE SET pytanie = excluded.pytanie"));
    query.addBindValue(position.userId);
    query.addBindValue(position.zestaw);
    query.addBindValue(position.pytanie);
    if (query.exec())
        return StoreStatus::Done;
    if (error)
        *error = query.lastError().text();
    return StatusOfFailure(query.lastError(), db.Engine());
}
