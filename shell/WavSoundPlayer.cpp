#include "WavSoundPlayer.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include <memory>

WavSoundPlayer::WavSoundPlayer(std::function<void()> beep, QObject *parent)
    : QObject(parent)
    , m_beep(std::move(beep))
{}

WavSoundPlayer::~WavSoundPlayer()
{
    Drop();
}

void WavSoundPlayer::Play(const QString &file)
{
    Drop();
    if (!QFileInfo(file).isFile()) {
        Beep(file);
        return;
    }
    auto *effect = new QSoundEffect(this);
    m_effect = effect;
    // Whichever comes first decides: ready (play), an error or the time-out (beep).
    auto decided = std::make_shared<bool>(false);
    auto decide = [this, effect, file, decided] {
        if (*decided || m_effect != effect)
            return;
        if (effect->status() == QSoundEffect::Ready) {
            *decided = true;
            effect->play();
            emit played(file);
        } else if (effect->status() == QSoundEffect::Error) {
            *decided = true;
            Drop();
            Beep(file);
        }
    };
    connect(effect, &QSoundEffect::statusChanged, this, decide);
    QTimer::singleShot(ReadyTimeoutMs, effect, [this, effect, file, decided] {
        if (*decided || m_effect != effect)
            return;
        *decided = true;
        Drop();
        Beep(file);
    });
    effect->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    decide(); // a source the effect already knows may be ready at once
}

void WavSoundPlayer::Beep(const QString &file)
{
    if (m_beep)
        m_beep();
    emit beeped(file);
}

void WavSoundPlayer::Drop()
{
    if (QSoundEffect *effect = m_effect) {
        m_effect = nullptr;
        effect->stop();
        effect->deleteLater();
    }
}
