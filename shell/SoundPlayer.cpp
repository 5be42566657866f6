#include "SoundPlayer.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>

DesktopSound::DesktopSound(QString moduleFolder, std::function<void()> beep)
    : m_moduleFolder(std::move(moduleFolder))
    , m_beep(beep ? std::move(beep) : std::function<void()>([] { QApplication::beep(); }))
{}

// The player goes before the module that holds its code; the module stays loaded.
DesktopSound::~DesktopSound()
{
    m_player.reset();
}

void DesktopSound::Play(const QString &file)
{
    if (!m_tried)
        LoadModule();
    if (m_player)
        m_player->Play(file);
    else
        m_beep();
}

void DesktopSound::LoadModule()
{
    m_tried = true;
    m_module = std::make_unique<QLibrary>(QDir(m_moduleFolder).filePath(QStringLiteral("vialto-sound")));
    using Entry = SoundPlayer *(*)();
    if (const auto entry = reinterpret_cast<Entry>(m_module->resolve(EntryName)))
        m_player.reset(entry());
}
