#pragma once

#include "Exam32Outcome.h"

#include <QString>

class Clock;
class Database;
class RandomSource;

// What the end of an exam of today's form needs from the screen that runs it.
class Exam32EndScreen
{
public:
    virtual ~Exam32EndScreen() = default;
    // Shows the sheet in the print preview and returns when the preview is closed.
    virtual void Print(const QString &sheet) = 0;
    // A message with the OK button; returns when it is answered.
    virtual void Tell(const QString &caption, const QString &message) = 0;
    // The end waits for the database (true) or has stopped waiting (false).
    virtual void Waiting(bool /*waiting*/) {}
};

// Where the end of an exam finds its files.
struct Exam32EndFolders
{
    QString programFolder; // ends in a separator; holds "Dane" and "Kopia"
    QString exportFolder;  // the setting: absolute, relative to the program folder, or empty
};

// What became of a finished exam of today's form.
struct Exam32EndReport
{
    enum class Kept {
        Database,     // a wyniki row under the organised exam (points, verdict, form), counted
        ExportFolder, // a .weo file in the export folder
        Fallback,     // a .weo file in "Kopia"
        Lost,         // nowhere: every way failed, the learner was told
    };

    bool standIn = false;      // the template could not be read: the program's plain sheet
    bool databaseBusy = false; // a database step waited in vain; the later ones were skipped
    bool printed = false;
    bool answersKept = false; // the answers are in the learner's history
    Kept kept = Kept::Lost;
    QString sheet; // the sheet kept (and printed)
    QString file;  // the exported file; empty when none
};

// The end of an exam of today's form, kept as the classic exam keeps its own: the result
// sheet filled from "Dane/Wydruki/B32.html" with the learner's data (or the program's plain
// sheet when that cannot be read, said once); the sheet kept first, stored under the
// organised exam of config with the participant counted and the points, the verdict and the
// form beside it, or, without an organised exam or when the database refuses, exported as a
// .weo file with "Kopia" as the fall-back; then printed when config's wydruk is "yes". After
// one database step has waited its whole busy timeout for another station's lock, the others
// are skipped and the sheet goes to "Kopia" at once; a room whose configuration could not be
// read then prints nothing.
class Exam32ExamEnd
{
public:
    Exam32ExamEnd(Database &db, Exam32EndFolders folders, const Clock &clock, RandomSource &random,
                  Exam32EndScreen &screen);

    // Everything after the result screen has shown the points and the verdict, up to the
    // last message; userId is the station's learner.
    Exam32EndReport Keep(const Exam32Outcome &outcome, int userId);

    // The template of the sheet, in the data folder.
    static QString TemplateName() { return QStringLiteral("B32"); }

private:
    template <class Step>
    auto OnDatabase(Step step);
    void Export(int userId);

    Database &m_db;
    Exam32EndFolders m_folders;
    const Clock &m_clock;
    RandomSource &m_random;
    Exam32EndScreen &m_screen;
    Exam32EndReport m_report;
};
