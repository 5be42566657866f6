#pragma once

#include "DatabaseSettings.h"

#include <QSqlDatabase>
#include <QString>

// The one connection of a run (database name "BAZA"). Several stations may work on the
// same database at once: SQLite waits for a file another station has locked, PostgreSQL
// serves them all.
class MainDB
{
public:
    explicit MainDB(DatabaseSettings settings);
    ~MainDB();
    MainDB(const MainDB &) = delete;
    MainDB &operator=(const MainDB &) = delete;

    // Fails, with LastError() telling why, when the file is missing or not openable or the
    // server refuses; a missing SQLite file is never created here.
    bool Open();
    void Close();
    bool IsOpen() const;

    // After a failed change: a server connection that has been lost (a restarted server, a
    // dropped network) is made again, so that the station goes on working; true when the
    // connection answers.
    bool Reconnect();

    DatabaseEngine Engine() const { return m_settings.engine; }
    QSqlDatabase Connection() const;
    QString LastError() const { return m_lastError; }

private:
    DatabaseSettings m_settings;
    QString m_connectionName;
    QString m_lastError;
};
