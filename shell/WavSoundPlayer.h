#pragma once

#include "SoundPlayer.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QSoundEffect;

// A WAV file through Qt Multimedia. When the file is missing, the sound reports an error, or
// it is not ready to play within a second, the desktop's beep sounds instead; nothing ever
// waits for the sound, so a machine without audio neither hangs nor keeps the program from
// going on. A new sound ends the one before. Lives in the sound module (DesktopSound).
class WavSoundPlayer : public QObject, public SoundPlayer
{
    Q_OBJECT

public:
    static constexpr int ReadyTimeoutMs = 1000;

    explicit WavSoundPlayer(std::function<void()> beep, QObject *parent = nullptr);
    ~WavSoundPlayer() override;

    void Play(const QString &file) override;

signals:
    // The sound of file has started.
    void played(const QString &file);
    // The beep sounded in place of file.
    void beeped(const QString &file);

private:
    void Beep(const QString &file);
    void Drop();

    std::function<void()> m_beep;
    QPointer<QSoundEffect> m_effect;
};
