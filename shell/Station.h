#pragma once

#include "StationState.h"

#include <DataFolder.h>
#include <InstallationSettings.h>
#include <QuestionBank.h>

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class Clock;
class Database;
class RandomSource;
class ReportPrinter;
class SoundPlayer;
class TEncryptedArchive;

// The world a screen works in: the program folder and its data, the installation's settings,
// the database, the picture archive, the learner and what the screens chose (StationState),
// the clock and chance, sound, printer, the desktop's opener of web addresses and the question
// bank of a language. Start-up builds one and every test fixture builds its own; the main window
// opens the archive and the database of it, and the screen catalogue hands it to each screen it
// creates, so that no screen reaches for the main window or a global.
class Station
{
public:
    // The services the builder hands in; an empty one is the program's own where the program
    // has one (the system's clock and chance, the bank built into the program) and nothing
    // otherwise (no sound, no printing, no address opened). Services stay the builder's and
    // must outlive the station.
    struct Services
    {
        const ::Clock *clock = nullptr;
        RandomSource *random = nullptr;
        SoundPlayer *sound = nullptr;
        ReportPrinter *printer = nullptr;
        std::function<void(const QUrl &)> openUrl;
        std::function<TQuestionBank(::Language)> bank;
    };

    // programFolder ends in a path separator. The database and the archive are made here,
    // closed: the main window opens them at start-up.
    Station(QString programFolder, InstallationSettings settings, Services services);
    // With the program's clock, chance and bank, and no devices.
    Station(QString programFolder, InstallationSettings settings);
    ~Station();
    Station(const Station &) = delete;
    Station &operator=(const Station &) = delete;

    const QString &ProgramFolder() const { return m_programFolder; }
    DataFolder Data() const { return DataFolder(m_programFolder); }
    const InstallationSettings &Settings() const { return m_settings; }

    Database &DB() const { return *m_database; }
    TEncryptedArchive &Archive() const { return *m_archive; }
    // An empty, closed archive in place of the one there was (after an open that failed
    // half-way), and at the end of the run, before the screens go.
    void ResetArchive();

    StationState &State() { return m_state; }
    const StationState &State() const { return m_state; }
    int UserId() const { return m_state.userId; }
    ::Category Category() const { return m_state.category; }
    ::Language Language() const { return m_state.language; }

    const ::Clock &Clock() const { return *m_clock; }
    RandomSource &Random() const { return *m_random; }
    // The player of the exam's result sounds, none when nothing plays.
    SoundPlayer *Sound() const { return m_services.sound; }
    // The printer of result sheets, none when nothing is printed.
    ReportPrinter *Printer() const { return m_services.printer; }
    // Opens a web or mailto: address with the desktop's default handler; the outcome is
    // not looked at.
    void OpenUrl(const QUrl &address) const;
    // A new question bank of the language.
    TQuestionBank Bank(::Language language) const;

private:
    const QString m_programFolder;
    const InstallationSettings m_settings;
    const Services m_services;
    const ::Clock *m_clock;
    RandomSource *m_random;
    StationState m_state;
    std::unique_ptr<TEncryptedArchive> m_archive;
    std::unique_ptr<Database> m_database;
};
