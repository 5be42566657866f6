#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The writable program folder of an installed program. A package installs the program and
// its delivered content read-only (the installed folder, marked by the file "vialto-installed"
// beside the program); the program and the tools then work in a folder of their own that is
// made from the installed one on first use and brought up to date after each upgrade:
//   Dane/..., fonts/..., img.db  replaced whenever the installed copy changed; delivered files
//                                that an upgrade dropped are removed
//   vialto.ini                   merged: the new delivered file, with every key the school set
//                                carried over
//   baza.db                      kept: copied only when the folder has none
//   anything else (Kopia/, exported results, the school's own files)  never touched
// What was delivered is remembered in ".vialto-delivered" in the folder (each file's size and
// time in the installed folder).
// A run from a build tree (no marker) works in the program's own folder, as it always did.
class ProgramHome
{
public:
    // The per-machine folder of an installed program.
    static QString MachineFolder() { return QStringLiteral("/var/lib/vialto/"); }

    // True when applicationFolder holds an installed program.
    static bool IsInstalled(const QString &applicationFolder);

    // The program folder of a run, ending in a separator: explicitFolder when given (the
    // command line), otherwise for an installed program $VIALTO_HOME or the machine's
    // folder, otherwise applicationFolder.
    static QString Choose(const QString &explicitFolder, const QString &applicationFolder);

    // What a preparation did, as relative paths; error is empty on success.
    struct Outcome
    {
        QString error;
        QStringList copied;  // new or replaced delivered files
        QStringList removed; // delivered files an upgrade dropped
        bool settingsMerged = false;
    };

    // Makes home (made when missing) up to date with the installed folder. A folder whose
    // set-group-ID bit is set is shared by a group: this process then makes what it creates
    // group-writable. Concurrent runs wait for each other.
    static Outcome Prepare(const QString &installedFolder, const QString &home);

    // For a run of an installed program (applicationFolder), prepares the chosen folder; an
    // error message for the person, or empty (also for a run from a build tree).
    static QString PrepareIfInstalled(const QString &applicationFolder, const QString &programFolder);

    // The new delivered settings file with every key set (not commented out) in the
    // school's file carried over into its section. Both are INI bytes in the same code page.
    static QByteArray MergedSettings(const QByteArray &delivered, const QByteArray &school);
};
