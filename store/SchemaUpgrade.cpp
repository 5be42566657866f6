#include "SchemaUpgrade.h"

#include "MainDB.h"
#include "WriteTransaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

struct Column
{
    const char *table;
    const char *name;
    const char *sqliteType; // with its checks, as in schema-sqlite.sql
    const char *postgresqlType;
};

// The columns added since the first schema, in the order they were added; the schema files
// of a fresh database hold them already.
const Column kAddedColumns[] = {
    {"wyniki", SchemaUpgrade::WrongAnswersColumn, "INTEGER CHECK (bledne >= 0)", "integer CHECK (bledne >= 0)"},
    {"wyniki", SchemaUpgrade::PassedColumn, "CHAR(3) CHECK (length(zdany) <= 3)", "char(3)"},
    // today's exam form: its points and its name
    {"wyniki", SchemaUpgrade::PointsColumn, "INTEGER CHECK (punkty >= 0)", "integer CHECK (punkty >= 0)"},
    {"wyniki", SchemaUpgrade::FormColumn, "VARCHAR(8) CHECK (length(forma) <= 8)", "varchar(8)"},
};

bool HasColumn(const QSqlDatabase &connection, const char *table, const char *column)
{
    return connection.record(QString::fromLatin1(table)).contains(QString::fromLatin1(column));
}

} // namespace

namespace SchemaUpgrade {

bool HasResultNumbers(const QSqlDatabase &connection)
{
    return HasColumn(connection, "wyniki", WrongAnswersColumn) && HasColumn(connection, "wyniki", PassedColumn);
}

bool HasExam32Result(const QSqlDatabase &connection)
{
    return HasColumn(connection, "wyniki", PointsColumn) && HasColumn(connection, "wyniki", FormColumn);
}

bool Missing(const QSqlDatabase &connection)
{
    for (const Column &column : kAddedColumns) {
        if (!HasColumn(connection, column.table, column.name))
            return true;
    }
    return false;
}

bool Apply(MainDB &db, QStringList *applied, QString *error)
{
    applied->clear();
    QStringList made;
    {
        // On SQLite the write lock taken first keeps a second upgrade from looking at the
        // columns meanwhile; PostgreSQL's IF NOT EXISTS lets a second one find them added.
        WriteTransaction transaction(db);
        if (!transaction.Started()) {
            *error = transaction.Error();
            return false;
        }
        const QSqlDatabase connection = db.Connection();
        if (!connection.tables().contains(QStringLiteral("wyniki"))) {
            *error = QStringLiteral("the database holds no Vialto tables");
            return false;
        }
        for (const Column &column : kAddedColumns) {
            if (HasColumn(connection, column.table, column.name))
                continue;
            const bool sqlite = db.Engine() == DatabaseEngine::Sqlite;
            // Names and types are the fixed ones above; nothing from outside goes in here.
            const QString sql =
                QStringLiteral("ALTER TABLE %1 ADD COLUMN %2%3 %4")
                    .arg(QString::fromLatin1(column.table), sqlite ? QString() : QStringLiteral("IF NOT EXISTS "),
                         QString::fromLatin1(column.name),
                         QString::fromLatin1(sqlite ? column.sqliteType : column.postgresqlType));
            QSqlQuery query(connection);
            if (!query.exec(sql)) {
                *error = query.lastError().text();
                return false;
            }
            made << QStringLiteral("%1.%2").arg(QString::fromLatin1(column.table), QString::fromLatin1(column.name));
        }
        if (!made.isEmpty() && !transaction.Commit()) {
            *error = transaction.Error();
            return false;
        }
    }
    *applied = made;
    return true;
}

} // namespace SchemaUpgrade
