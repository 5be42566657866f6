#include "RoomConfig.h"

#include "MainDB.h"

#include "StoreTable.h"
#include "TableSchema.h"

#include <QSqlQuery>

StoreAnswer<RoomConfig> RoomConfig::Read(MainDB &db)
{
    QSqlQuery query(db.Connection());
    if (!query.exec(QStringLiteral("SELECT egzamin_id, egzamin_str, wydruk FROM config ORDER BY id LIMIT 1")))
        return {StatusOfFailure(query.lastError(), db.Engine()), {}, query.lastError().text()};
    if (!query.next())
        return {StoreStatus::Done, {}, {}};
    return {StoreStatus::Done,
            RoomConfig{query.value(0).toInt(), query.value(1).toString(), query.value(2).toString()},
            {}};
}

StoreStatus RoomConfig::Write(MainDB &db, const RoomConfig &config, QString *error)
{
    const TableSchema &schema = TableSchema::Config();
    const std::optional<QVariant> name =
        StoreTable::StoredValue(*schema.Field(QStringLiteral("egzamin_str")), config.egzaminStr);
    const std::optional<QVariant> wydruk =
        StoreTable::StoredValue(*schema.Field(QStringLiteral("wydruk")), config.wydruk);
    if (!name || !wydruk) {
        if (error)
            *error = QStringLiteral("a text does not fit its field of config");
        return StoreStatus::Refused;
    }
    QSqlQuery query(db.Connection());
    const auto run = [&](const QString &sql, const QVariantList &values) {
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        return query.exec();
    };
    const bool done = run(QStringLiteral("INSERT INTO config (egzamin_str, egzamin_id, wydruk) SELECT ?, ?, ? "
                                         "WHERE NOT EXISTS (SELECT 1 FROM config)"),
                          {*name, config.egzaminId, *wydruk})
        && run(QStringLiteral("UPDATE config SET egzamin_str = ?, egzamin_id = ?, wydruk = ? "
                              "WHERE id = (SELECT min(id) FROM config)"),
               {*name, config.egzaminId, *wydruk});
    if (done)
        return StoreStatus::Done;
    if (error)
        *error = query.lastError().text();
    return StatusOfFailure(query.lastError(), db.Engine());
}
