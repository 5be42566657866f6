#include "QtFilmDecoder.h"

#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

QtFilmDecoder::QtFilmDecoder(Listener listener, QObject *parent)
    : QObject(parent)
    , m_listener(std::move(listener))
    , m_player(new QMediaPlayer(this))
    , m_sink(new QVideoSink(this))
{
    m_player->setVideoSink(m_sink);
    // Fed from our thread, a frame comes in order with the player's end; fed from another, it is
    // queued to ours.
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &QtFilmDecoder::OnFrame);
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString &text) { Fail(text); });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            Fail(QStringLiteral("invalid media"));
        else if (status == QMediaPlayer::EndOfMedia && m_playing && !m_failed) {
            m_playing = false;
            if (m_listener.finished)
                m_listener.finished();
        }
    });
}

QtFilmDecoder::~QtFilmDecoder()
{
    // No callback from the player's last signals reaches a listener that may be gone.
    m_player->disconnect(this);
    m_sink->disconnect(this);
    m_player->stop();
}

void QtFilmDecoder::Load(const QString &path)
{
    m_failed = false;
    m_playing = false;
    m_stopped = true;
    m_player->stop();
    // Only a regular file: a FIFO or a folder would leave the player waiting.
    if (!QFileInfo(path).isFile()) {
        m_player->setSource(QUrl());
        Fail(QStringLiteral("not a file: %1").arg(path));
        return;
    }
    m_player->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void QtFilmDecoder::Play()
{
    if (m_failed)
        return;
    m_playing = true;
    m_stopped = false;
    m_player->setPosition(0);
    m_player->play();
}

void QtFilmDecoder::Stop()
{
    m_playing = false;
    m_stopped = true;
    m_player->pause();
}

void QtFilmDecoder::OnFrame(const QVideoFrame &frame)
{
    // Frames still queued when the end is reported belong to the film: its last frame among them.
    if (m_stopped || m_failed || !frame.isValid())
        return;
    const QImage image = frame.toImage();
    if (!image.isNull() && m_listener.frame)
        m_listener.frame(image);
}

void QtFilmDecoder::Fail(const QString &reason)
{
    if (m_failed)
        return;
    m_failed = true;
    m_playing = false;
    if (m_listener.failed)
        m_listener.failed(reason);
}
