#pragma once

#include <QImage>
#include <QString>

// What the content tool learns of a media file of today's exam form without Qt Multimedia:
// pictures through Qt's image readers, films through Debian's ffprobe and ffmpeg (package
// ffmpeg), run as programs.
namespace Exam32Media {

// The problem of a media file, or an empty string: a picture decodes; a film has a video
// stream whose every frame decodes.
QString Probe(const QString &path, bool film);

// The first or the last frame of a film, or a null image when it cannot be had.
QImage FilmFrame(const QString &path, bool last);

// A film's length in seconds (0 when unknown).
double FilmSeconds(const QString &path);

} // namespace Exam32Media
