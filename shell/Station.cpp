#include "Station.h"

#include <Clock.h>
#include <Database.h>
#include <DatabaseSettings.h>
#include <TEncryptedArchive.h>

Station::Station(QString programFolder, InstallationSettings settings, Services services)
    : m_programFolder(std::move(programFolder))
    , m_settings(std::move(settings))
    , m_services(std::move(services))
    , m_clock(m_services.clock ? m_services.clock : &::Clock::System())
    , m_random(m_services.random ? m_services.random : &RandomSource::System())
    , m_archive(std::make_unique<TEncryptedArchive>(m_settings))
    , m_database(std::make_unique<Database>(DatabaseSettings::From(m_settings, m_programFolder)))
{}

Station::Station(QString programFolder, InstallationSettings settings)
    : Station(std::move(programFolder), std::move(settings), Services())
{}

Station::~Station() = default;

void Station::ResetArchive()
{
    m_archive = std::make_unique<TEncryptedArchive>(m_settings);
}

void Station::OpenUrl(const QUrl &address) const
{
    if (m_services.openUrl)
        m_services.openUrl(address);
}

TQuestionBank Station::Bank(::Language language) const
{
    return m_services.bank ? m_services.bank(language) : TQuestionBank(language);
}
