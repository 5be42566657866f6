#pragma once

#include "ExamOutcome.h"

#include <QString>

class Clock;
class Database;
class RandomSource;

// What the end of an exam needs from the screen that runs it.
class ExamEndScreen
{
public:
    virtual ~ExamEndScreen() = default;
    // Shows the sheet in the print preview and returns when the preview is closed.
    virtual void Print(const QString &sheet) = 0;
    // A message with the OK button; returns when it is answered.
    virtual void Tell(const QString &caption, const QString &message) = 0;
    // The end waits for the database (true) or has stopped waiting (false).
    virtual void Waiting(bool /*waiting*/) {}
};

// Where the end of an exam finds its files.
struct ExamEndFolders
{
    QString programFolder; // ends in a separator; holds "Dane" and "Kopia"
    QString exportFolder;  // the setting: absolute, relative to the program folder, or empty
};

// What became of a finished exam.
struct ExamEndReport
{
    enum class Kept {
        Database,     // a wyniki row under the organised exam, the participant counted
        ExportFolder, // a .weo file in the export folder
        Fallback,     // a .weo file in "Kopia"
        Lost,         // nowhere: every way failed, the learner was told
    };

    bool setRecorded = false;  // the egzamin row holds the set
    bool standIn = false;      // the template could not be read: the program's plain sheet
    bool databaseBusy = false; // a database step waited in vain; the later ones were skipped
    bool printed = false;
    bool answersKept = false; // the answers are in the learner's history (odpowiedzi)
    Kept kept = Kept::Lost;
    QString sheet; // the sheet kept (and printed)
    QString file;  // the exported file; empty when none
};

// The end of an exam after the screen has judged it: the set last taken recorded; the result
// sheet filled from the template "Dane/Wydruki/<code>.html" (or the program's plain sheet when
// that cannot be read, said once); the sheet kept first, stored under the organised exam of
// config with its participant count or, without one or when the database refuses, exported
// as a .weo file with "Kopia" as the fall-back (a result the organised exam's database did
// not take is said, with the file it went to); then printed when config's wydruk is "yes".
// Keeping comes before printing, so that a preview that never returns (a shutdown, a logout,
// a crash) loses nothing. After one database step has waited its whole busy timeout for
// another station's lock, the others are skipped and the sheet goes to "Kopia" at once, so
// the learner waits one timeout at most; the room's config is then unknown and nothing is
// printed.
class ExamEnd
{
public:
    ExamEnd(Database &db, ExamEndFolders folders, const Clock &clock, RandomSource &random, ExamEndScreen &screen);

    // The user's last set in the category: one egzamin row each. Runs before the screen
    // shows the verdicts.
    void RecordSet(const ExamOutcome &outcome);
    // Everything after the verdicts are shown, up to the final message.
    ExamEndReport KeepResult(const ExamOutcome &outcome);

    // "Egzamin został zakończony. Liczba odpowiedzi błędnych: 3." and, on a line of its own,
    // the verdict with the pass rule (ExamRules::Verdict).
    static QString FinalMessage(int wrong);
    // Said when the organised exam's database did not take the result; file is where the sheet
    // went instead (empty: nowhere).
    static QString NotStoredMessage(const QString &file);
    // Said once when the template cannot be read; its path in the program folder.
    static QString NoTemplateMessage(const QString &templateInProgramFolder);

private:
    template <class Step>
    auto OnDatabase(Step step);
    void Export(ExamEndReport &report, bool fallbackAtOnce, int userId);

    Database &m_db;
    ExamEndFolders m_folders;
    const Clock &m_clock;
    RandomSource &m_random;
    ExamEndScreen &m_screen;
    ExamEndReport m_report;
};
