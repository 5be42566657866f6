#pragma once

#include <QImage>
#include <QString>

#include <functional>

class Exam32Bank;

// The review sheet of the bank of today's exam form: one HTML page standing alone, with for
// each question its number, kind, points, topic, text, the answers with the right one marked,
// the legal basis, and its media: a picture as it is, a film as its first and its last frame
// with its length, so that a reviewer sees at a glance what the film shows.
class Exam32Review
{
public:
    // A film's first or last frame (null when it cannot be had) and its length in seconds.
    using FrameSource = std::function<QImage(const QString &path, bool last)>;
    using LengthSource = std::function<double(const QString &path)>;

    // The width each picture and frame is shown at (the form shows media at 640 x 360 at least).
    static constexpr int MediaWidth = 320;

    Exam32Review(const Exam32Bank &bank, FrameSource frames, LengthSource lengths);

    // The page, and the number of questions on it.
    QString Build(int *questions) const;

private:
    QString MediaCell(const QString &path, bool film) const;

    const Exam32Bank &m_bank;
    FrameSource m_frames;
    LengthSource m_lengths;
};
