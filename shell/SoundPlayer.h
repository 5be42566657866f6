#pragma once

#include <QString>

#include <functional>
#include <memory>

class QLibrary;

// Plays a sound file in the background while the program goes on. The program's station has
// the desktop's player; a test's station has one that records what was played.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    virtual void Play(const QString &file) = 0;
};

// The desktop's player, taken from the sound module beside the program ("vialto-sound",
// WavSoundPlayer) when the first sound plays, so that Qt Multimedia and the libraries of the
// sound system stay out of start-up. Without the module the desktop's beep sounds instead.
class DesktopSound : public SoundPlayer
{
public:
    // The name of the module's entry, which makes a new WavSoundPlayer.
    static constexpr const char *EntryName = "VialtoNewSoundPlayer";

    // moduleFolder: the folder of the module (the program folder); beep: the desktop's beep
    // (QApplication::beep), replaceable to be observed.
    explicit DesktopSound(QString moduleFolder, std::function<void()> beep = {});
    ~DesktopSound() override;

    void Play(const QString &file) override;
    // Whether the module has been loaded and gave its player.
    bool HasModule() const { return m_player != nullptr; }

private:
    void LoadModule();

    QString m_moduleFolder;
    std::function<void()> m_beep;
    bool m_tried = false;
    std::unique_ptr<QLibrary> m_module;
    std::unique_ptr<SoundPlayer> m_player;
};
