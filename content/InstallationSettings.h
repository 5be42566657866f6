#pragma once

#include <QString>

class IniDocument;

// The installation's own settings: what were Windows places or fixed values (the floppy
// drive, the keypad's system folder, the maker's addresses, the archive's password, a shared
// database server). One small INI file in Windows-1250, "vialto.ini" in the program folder
// (the environment variable VIALTO_SETTINGS may name another file), read once at start-up
// into this value, which is handed down to whoever needs a setting. A missing file or key,
// or a number out of its range, gives the default written here. The program never writes the
// file (only the school's administration tool sets the station's learner), and no secret
// belongs in it.
struct InstallationSettings
{
    // [Database]
    QString databaseDriver = QStringLiteral("sqlite"); // Driver: sqlite or postgresql
    QString databaseHost;                              // Host: empty leaves it to libpq
    int databasePort = 5432;                           // Port
    QString databaseName = QStringLiteral("vialto");   // Name
    QString databaseUser;                              // User: empty leaves it to libpq
    int databaseBusyTimeoutMs = 30000;                 // BusyTimeout: SQLite's wait for a lock
    // The longest wait a change may be kept in: beyond it a station would look hung.
    static constexpr int MaxBusyTimeoutMs = 300000;

    // [Archive]
    QString archivePassword;   // Password of the picture archive's cipher
    QString archiveTempFolder; // TempFolder: empty is the system's temporary folder

    // [Links]
    QString webAddress = QStringLiteral("https://www.vialto.example/"); // WebAddress
    QString emailAddress = QStringLiteral("kontakt@vialto.example");    // EmailAddress

    // [Export] Folder: where finished exams are exported when no organised exam is named
    // (a floppy or other removable drive); empty (the default) for none: the sheet goes to
    // "Kopia" beside the program without asking for a diskette.
    QString exportFolder = DefaultExportFolder();

    // [Keypad] SystemFolder: where the keypad's settings file lives (the Windows folder).
    QString systemFolder = DefaultSystemFolder();

    // [Station] User: the learner (id in uzytkownicy) whose personal data and progress this
    // station uses; "vialto-admin station --user ID" writes it.
    int stationUser = 1;

    // [Egzamin32] Bank: the bank of today's exam form: "auto" (the imported catalogue when
    // it is readable, else our own), "own" or "catalogue" (docs/exam32.md).
    QString exam32Bank = QStringLiteral("auto");

    // [Display] Scale: how much larger the screens are drawn: a number (1 as designed), or
    // "auto" to fit the 788 x 524 screens to the monitor (app/DisplayScale).
    QString displayScale = QStringLiteral("1");

    static QString DefaultExportFolder();
    static QString DefaultSystemFolder();

    // The settings file of a program folder (ending in a separator): $VIALTO_SETTINGS when
    // set, otherwise "vialto.ini" in the folder.
    static QString FileFor(const QString &programFolder);

    // Reads the file (once: the value is handed down); a missing or unreadable file gives
    // the defaults, and so does one that is not a regular file or is above the INI cap.
    static InstallationSettings Read(const QString &file);
    static InstallationSettings FromIni(const IniDocument &ini);

    // Every key as "Section/Key", in the order of the file.
    static QStringList Keys();
};
