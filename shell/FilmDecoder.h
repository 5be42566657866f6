#pragma once

#include <QImage>
#include <QString>

#include <functional>

// Turns a film file into frames on the screen's thread. The program takes it from the film
// module beside itself ("vialto-film", QtFilmDecoder), so that Qt Multimedia and the decoding
// libraries stay out of start-up. Plain callbacks rather than signals, so that nothing of Qt's
// meta-objects has to match across the module's boundary.
class FilmDecoder
{
public:
    struct Listener
    {
        // A new frame to show (never a null image).
        std::function<void(const QImage &)> frame;
        // The film played to its end.
        std::function<void()> finished;
        // The film cannot be played: the reason, for the log.
        std::function<void(const QString &)> failed;
    };

    // The name of the module's entry, which makes a decoder: FilmDecoder *(*)(Listener).
    static constexpr const char *EntryName = "VialtoNewFilmDecoder";

    virtual ~FilmDecoder() = default;
    // Opens the file (a missing or unreadable file fails through the listener, never throws).
    virtual void Load(const QString &path) = 0;
    // Plays the loaded film once from its start.
    virtual void Play() = 0;
    // Stops playing; no more frames come.
    virtual void Stop() = 0;
};
