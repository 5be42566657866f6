#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class Exam32Bank;
class QTextStream;

// Checks the bank of today's exam form as the program reads it (Exam32Bank): enough
// questions of each kind and weight for the draw and for what the bank promises, a right
// answer on every question (T or N; one of three different answers A, B, C), TAK and NIE
// roughly balanced, and every media file present and readable. Every failure is named; the
// report gives the counts.
class Exam32Check
{
public:
    struct Requirements
    {
        // The draw needs 20 basic and 12 specialist questions at least.
        int minimumBasic = 20;
        int minimumSpecialist = 12;
        // Of each weight 1 to 3; 0 asks nothing (the draw borrows from the nearest weight).
        int minimumBasicPerWeight = 0;
        int minimumSpecialistPerWeight = 0;
    };

    // Neither key may be given to more than this share of the basic questions, so that
    // guessing one key gives nothing away.
    static constexpr double MaximumKeyShare = 0.6;

    // The problem of a media file, or an empty string when it is sound: a picture decodes,
    // a film has a video stream that decodes.
    using MediaProbe = std::function<QString(const QString &path, bool film)>;

    Exam32Check(const Exam32Bank &bank, MediaProbe probe);

    void SetRequirements(const Requirements &requirements) { m_requirements = requirements; }

    // Runs every check and writes the report; true when nothing failed.
    bool Run(QTextStream &out);
    const QStringList &Failures() const { return m_failures; }

private:
    void fail(const QString &what) { m_failures.append(what); }
    void checkCounts();
    void checkAnswers();
    void checkMedia();

    const Exam32Bank &m_bank;
    MediaProbe m_probe;
    Requirements m_requirements;
    QStringList m_failures;
    // Counts for the report: "basic 3" -> questions, "key T" -> questions, ...
    QMap<QString, int> m_counts;
    int m_pictures = 0;
    int m_films = 0;
};
