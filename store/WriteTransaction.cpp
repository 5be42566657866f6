#include "WriteTransaction.h"

#include "MainDB.h"

#include <QSqlError>
#include <QSqlQuery>

WriteTransaction::WriteTransaction(MainDB &db)
    : m_db(db)
{
    if (m_db.Engine() == DatabaseEngine::Sqlite)
        m_started = Execute("BEGIN IMMEDIATE");
    else
        m_started = m_db.Connection().transaction();
    if (!m_started && m_error.isEmpty()) {
        m_sqlError = m_db.Connection().lastError();
        m_error = m_sqlError.text();
    }
}

WriteTransaction::~WriteTransaction()
{
    if (!m_started || m_finished)
        return;
    if (m_db.Engine() == DatabaseEngine::Sqlite)
        Execute("ROLLBACK");
    else
        m_db.Connection().rollback();
}

bool WriteTransaction::Commit()
{
    if (!m_started || m_finished)
        return false;
    const bool committed = m_db.Engine() == DatabaseEngine::Sqlite ? Execute("COMMIT") : m_db.Connection().commit();
    m_finished = committed;
    if (!committed && m_error.isEmpty()) {
        m_sqlError = m_db.Connection().lastError();
        m_error = m_sqlError.text();
    }
    return committed;
}

bool WriteTransaction::Execute(const char *statement)
{
    QSqlQuery query(m_db.Connection());
    if (query.exec(QString::fromLatin1(statement)))
        return true;
    m_sqlError = query.lastError();
    m_error = m_sqlError.text();
    return false;
}
