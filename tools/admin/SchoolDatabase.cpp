#include "SchoolDatabase.h"

#include "AdminFailure.h"

#include <InstallationSettings.h>
#include <SchemaUpgrade.h>

#include <QSqlError>

DatabaseSettings SchoolDatabase::SettingsOf(const QString &programFolder)
{
    const std::optional<DatabaseSettings> settings =
        DatabaseSettings::From(InstallationSettings::Read(InstallationSettings::FileFor(programFolder)), programFolder);
    if (!settings)
        throw AdminFailure(QStringLiteral("plik ustawień podaje nieznany rodzaj bazy danych (Database/Driver)"));
    return *settings;
}

SchoolDatabase::SchoolDatabase(const DatabaseSettings &settings)
    : m_db(settings)
{
    if (!m_db.Open()) {
        const QString where = settings.engine == DatabaseEngine::Sqlite
            ? settings.sqliteFile
            : QStringLiteral("serwer PostgreSQL %1, baza %2").arg(settings.host, settings.name);
        throw AdminFailure(QStringLiteral("nie można otworzyć bazy danych (%1): %2").arg(where, m_db.LastError()));
    }
    if (!SchemaUpgrade::Apply(m_db, &m_upgraded, &m_upgradeError))
        m_upgraded.clear();
}

bool SchoolDatabase::HasResultNumbers() const
{
    return SchemaUpgrade::HasResultNumbers(m_db.Connection());
}

bool SchoolDatabase::HasExam32Result() const
{
    return SchemaUpgrade::HasExam32Result(m_db.Connection());
}

QSqlQuery SchoolDatabase::Run(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(m_db.Connection());
    query.setForwardOnly(true);
    bool ok = query.prepare(sql);
    if (ok) {
        for (const QVariant &value : values)
            query.addBindValue(value);
        ok = query.exec();
    }
    if (!ok)
        throw AdminFailure(QStringLiteral("baza danych odmówiła: %1").arg(query.lastError().text()));
    return query;
}

std::optional<QVariant> SchoolDatabase::Scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery query = Run(sql, values);
    if (!query.next())
        return std::nullopt;
    return query.value(0);
}
