#pragma once

#include <QSqlError>
#include <QString>

class MainDB;

// A change made of several statements that other stations must see whole or not at all.
// Rolled back unless committed. On SQLite the write lock is taken at the start (waiting for
// another station's lock like any change), so that two stations never both hold a read
// lock and deadlock over upgrading it.
class WriteTransaction
{
public:
    explicit WriteTransaction(MainDB &db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    bool Started() const { return m_started; }
    bool Commit();
    QString Error() const { return m_error; }
    // The failure of the start or the commit, for its kind (another station's lock).
    QSqlError SqlError() const { return m_sqlError; }

private:
    bool Execute(const char *statement);

    MainDB &m_db;
    QString m_error;
    QSqlError m_sqlError;
    bool m_started = false;
    bool m_finished = false;
};
