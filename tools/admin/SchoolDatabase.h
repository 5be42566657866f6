#pragma once

#include <DatabaseSettings.h>
#include <MainDB.h>

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The school's database as the administration tool works on it: the database the program
// folder's settings name, connected to exactly as the program connects (the SQLite file
// baza.db, never created here, or the PostgreSQL server, its password from libpq's own means
// only), brought up to this version's schema when it is opened. Every statement is prepared
// and every value bound; a statement that fails throws AdminFailure.
class SchoolDatabase
{
public:
    // The database of a program folder (ending in a separator). Throws AdminFailure when it
    // cannot be opened.
    static DatabaseSettings SettingsOf(const QString &programFolder);
    explicit SchoolDatabase(const DatabaseSettings &settings);
    SchoolDatabase(const SchoolDatabase &) = delete;
    SchoolDatabase &operator=(const SchoolDatabase &) = delete;

    MainDB &Connection() { return m_db; }
    DatabaseEngine Engine() const { return m_db.Engine(); }

    // What opening changed in the schema (nothing when it was up to date), and why it could
    // not be brought up to date (empty when it could: the tool then works on the database as
    // it is, results without their numbers).
    const QStringList &Upgraded() const { return m_upgraded; }
    const QString &UpgradeError() const { return m_upgradeError; }
    bool HasResultNumbers() const;
    // Whether wyniki holds the points and the form of today's exam form.
    bool HasExam32Result() const;

    // Runs one statement with its values bound; the query stands before its first row.
    QSqlQuery Run(const QString &sql, const QVariantList &values = {});
    // The first column of the first row, or nothing when there is no row.
    std::optional<QVariant> Scalar(const QString &sql, const QVariantList &values = {});

private:
    MainDB m_db;
    QStringList m_upgraded;
    QString m_upgradeError;
};
