#include "SchemaScript.h"

#include "MainDB.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace SchemaScript {

QStringList Statements(DatabaseEngine engine)
{
    QFile file(engine == DatabaseEngine::Sqlite ? QStringLiteral(":/store/schema-sqlite.sql")
                                                : QStringLiteral(":/store/schema-postgresql.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The files hold no semicolons inside texts, so a statement ends at each one.
    QString script;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (!line.trimmed().startsWith(QLatin1String("--")))
            script += line + QLatin1Char('\n');
    }
    QStringList statements;
    for (const QString &part : script.split(QLatin1Char(';'))) {
        const QString statement = part.trimmed();
        if (!statement.isEmpty())
            statements << statement;
    }
    return statements;
}

bool Apply(MainDB &db, QString *error)
{
    const QStringList statements = Statements(db.Engine());
    if (statements.isEmpty()) {
        *error = QStringLiteral("the schema is missing from the program");
        return false;
    }
    QSqlDatabase connection = db.Connection();
    if (!connection.transaction()) {
        *error = connection.lastError().text();
        return false;
    }
    for (const QString &statement : statements) {
        QSqlQuery query(connection);
        if (!query.exec(statement)) {
            *error = query.lastError().text();
            query.finish();
            connection.rollback();
            return false;
        }
    }
    if (!connection.commit()) {
        *error = connection.lastError().text();
        connection.rollback();
        return false;
    }
    return true;
}

} // namespace SchemaScript
