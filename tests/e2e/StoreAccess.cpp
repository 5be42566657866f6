#include "StoreAccess.h"

#include "ProgramDriver.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace E2e {

namespace {

QString NewConnectionName()
{
    static int count = 0;
    return QStringLiteral("e2e-%1").arg(++count);
}

QSqlDatabase Server(const QString &connection, const QString &name)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    db.setHostName(qEnvironmentVariable("VIALTO_TEST_PGHOST"));
    db.setPort(qEnvironmentVariableIntValue("VIALTO_TEST_PGPORT"));
    db.setUserName(qEnvironmentVariable("VIALTO_TEST_PGUSER"));
    db.setDatabaseName(name);
    return db;
}

bool RunOnServer(const QString &statement, QString *error)
{
    const QString connection = NewConnectionName();
    bool done = false;
    {
        QSqlDatabase db = Server(connection, QStringLiteral("postgres"));
        if (db.open()) {
            QSqlQuery query(db);
            done = query.exec(statement);
            if (!done)
                *error = query.lastError().text();
        } else {
            *error = db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return done;
}

} // namespace

StoreAccess::StoreAccess(QString connection)
    : m_connection(std::move(connection))
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.open())
        m_error = db.lastError().text();
}

StoreAccess::StoreAccess(StoreAccess &&other) noexcept
    : m_connection(std::move(other.m_connection))
    , m_error(std::move(other.m_error))
{
    other.m_connection.clear();
}

StoreAccess::~StoreAccess()
{
    if (m_connection.isEmpty())
        return;
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

StoreAccess StoreAccess::Sqlite(const QString &file)
{
    const QString connection = NewConnectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    return StoreAccess(connection);
}

StoreAccess StoreAccess::Postgresql(const QString &name)
{
    const QString connection = NewConnectionName();
    Server(connection, name);
    return StoreAccess(connection);
}

bool StoreAccess::Exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    bool done = query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    done = done && query.exec();
    if (!done)
        m_error = query.lastError().text();
    return done;
}

QVariant StoreAccess::Scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return {};
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec() || !query.next())
        return {};
    return query.value(0);
}

QList<QVariantList> StoreAccess::Rows(const QString &sql, const QVariantList &values)
{
    QList<QVariantList> rows;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return rows;
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        return rows;
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        rows << row;
    }
    return rows;
}

QString ServerDatabase::Unavailable()
{
    return qEnvironmentVariableIsEmpty("VIALTO_TEST_PGHOST")
        ? QStringLiteral("no PostgreSQL server for the tests (VIALTO_TEST_PGHOST is unset)")
        : QString();
}

ServerDatabase::ServerDatabase()
{
    // Database names cannot be bound; this one is made of digits and lower-case letters only.
    m_name = QStringLiteral("vialto_e2e_%1_%2")
                 .arg(QCoreApplication::applicationPid())
                 .arg(QRandomGenerator::global()->bounded(1000000));
    if (!RunOnServer(QStringLiteral("CREATE DATABASE %1").arg(m_name), &m_error)) {
        m_name.clear();
        return;
    }
    QProcess init;
    init.start(Tool(QStringLiteral("vialto-db")),
               {QStringLiteral("init"), QStringLiteral("--postgresql"), QStringLiteral("--host"),
                qEnvironmentVariable("VIALTO_TEST_PGHOST"), QStringLiteral("--port"),
                qEnvironmentVariable("VIALTO_TEST_PGPORT"), QStringLiteral("--dbname"), m_name,
                QStringLiteral("--user"), qEnvironmentVariable("VIALTO_TEST_PGUSER")});
    if (!init.waitForFinished(30000) || init.exitCode() != 0)
        m_error = QStringLiteral("vialto-db init failed: ") + QString::fromUtf8(init.readAllStandardError());
}

ServerDatabase::~ServerDatabase()
{
    QString error;
    if (!m_name.isEmpty())
        RunOnServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name), &error);
}

QByteArray ServerDatabase::Settings() const
{
    return QStringLiteral("[Database]\r\nDriver=postgresql\r\nHost=%1\r\nPort=%2\r\nName=%3\r\nUser=%4\r\n")
        .arg(qEnvironmentVariable("VIALTO_TEST_PGHOST"), qEnvironmentVariable("VIALTO_TEST_PGPORT"), m_name,
             qEnvironmentVariable("VIALTO_TEST_PGUSER"))
        .toLatin1();
}

} // namespace E2e
