#include "LearnerRecord.h"

#include "MainDB.h"

#include <QSqlQuery>

StoreAnswer<std::optional<LearnerRecord>> LearnerRecord::Read(MainDB &db, int id)
{
    QSqlQuery query(db.Connection());
    query.prepare(QStringLiteral("SELECT rejestr, pesel, nazwisko, imie FROM uzytkownicy WHERE id = ?"));
    query.addBindValue(id);
    if (!query.exec())
        return {StatusOfFailure(query.lastError(), db.Engine()), std::nullopt, query.lastError().text()};
    if (!query.next())
        return {StoreStatus::Done, std::nullopt, {}};
    return {StoreStatus::Done,
            LearnerRecord{id, query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                          query.value(3).toString()},
            {}};
}
