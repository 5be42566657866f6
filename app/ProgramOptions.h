#pragma once

#include <QString>
#include <QStringList>

// What the command line and the environment may change about a run. The program folder is
// normally the folder of the program file, or for an installed program its writable folder
// (ProgramHome); tests and the start-up benchmark point it elsewhere or end the run early.
//   --program-folder DIR      (or VIALTO_PROGRAM_FOLDER=DIR): read Dane/, img.db, baza.db,
//                             fonts/ from DIR instead of the program's own folder
//   --quit-on-first-paint     end the program when the main menu is first painted and skip
//                             the splash's one-second wait (start-up measurement)
//   --dump-screen-on-exit FILE  when the program ends, write the texts of the screen then on
//                             display to FILE, one "name=text" line per named label (tests
//                             that drive the built program read what it showed)
//   --dump-screen-on-signal FILE  each time the process receives SIGUSR1, write the texts
//                             of the current screen and of the windows open over it to FILE
//                             (tests read what is on display while the program runs)
struct ProgramOptions
{
    QString programFolder; // always ends in '/'
    bool quitOnFirstPaint = false;
    QString screenDumpFile; // empty: none
    QString signalDumpFile; // empty: none

    // applicationFolder: the folder of the program file, used when nothing overrides it.
    static ProgramOptions Parse(const QStringList &arguments, const QString &applicationFolder);
};
