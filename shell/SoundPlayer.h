#pragma once

#include <QString>

#include <functional>
#include <memory>

class QLibrary;

// Plays a sound file in the background while the program goes on. The program installs the
// desktop's player at start-up; tests install one that records what was played. With none
// installed nothing plays.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    virtual void Play(const QString &file) = 0;

    static SoundPlayer *Installed();
    // The player stays the caller's; none removes it.
    static void Install(SoundPlayer *player);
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
