#pragma once

#include "FilmDecoder.h"

#include <QObject>

class QMediaPlayer;
class QVideoFrame;
class QVideoSink;

// A film through Qt Multimedia: a QMediaPlayer into a QVideoSink whose frames go out as
// images. Errors of the player or of the file end in the listener's failed, once; the end of
// the film in finished, once per Play. Lives in the film module (FilmModule).
class QtFilmDecoder : public QObject, public FilmDecoder
{
    Q_OBJECT

public:
    explicit QtFilmDecoder(Listener listener, QObject *parent = nullptr);
    ~QtFilmDecoder() override;

    void Load(const QString &path) override;
    void Play() override;
    void Stop() override;

private:
    void OnFrame(const QVideoFrame &frame);
    void Fail(const QString &reason);

    Listener m_listener;
    QMediaPlayer *m_player = nullptr;
    QVideoSink *m_sink = nullptr;
    bool m_failed = false;
    bool m_playing = false;
    bool m_stopped = true;
};
