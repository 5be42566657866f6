#pragma once

// The program's database seen from outside: the test sets up what a school would (the
// learner's data, printing, an organised exam) and reads what the program stored.

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace E2e {

class StoreAccess
{
public:
    // baza.db of a program folder.
    static StoreAccess Sqlite(const QString &file);
    // A database of the test run's PostgreSQL server.
    static StoreAccess Postgresql(const QString &name);
    ~StoreAccess();
    StoreAccess(StoreAccess &&other) noexcept;
    StoreAccess(const StoreAccess &) = delete;
    StoreAccess &operator=(const StoreAccess &) = delete;
    StoreAccess &operator=(StoreAccess &&) = delete;

    bool IsOpen() const { return m_error.isEmpty(); }
    const QString &Error() const { return m_error; }
    bool Exec(const QString &sql, const QVariantList &values = {});
    QVariant Scalar(const QString &sql, const QVariantList &values = {});
    QList<QVariantList> Rows(const QString &sql, const QVariantList &values = {});

private:
    explicit StoreAccess(QString connection);

    QString m_connection;
    QString m_error;
};

// A fresh database on the test run's PostgreSQL server, made by vialto-db init as a school
// makes it, dropped at the end.
class ServerDatabase
{
public:
    ServerDatabase();
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase &) = delete;
    ServerDatabase &operator=(const ServerDatabase &) = delete;

    static QString Unavailable(); // why there is no server, or empty
    bool IsReady() const { return m_error.isEmpty(); }
    const QString &Error() const { return m_error; }
    const QString &Name() const { return m_name; }
    // The [Database] section of a station's vialto.ini.
    QByteArray Settings() const;

private:
    QString m_name;
    QString m_error;
};

} // namespace E2e
