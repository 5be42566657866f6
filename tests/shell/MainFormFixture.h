#pragma once

#include "MainFormServices.h"
#include "ProgramEntry.h"
#include "ScreenCatalogue.h"
#include "ScriptedAnswers.h"
#include "Station.h"
#include "TMainForm.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The services with the program's own screens, for tests that build a main window themselves.
inline MainFormServices WithProgramScreens(MainFormServices services)
{
    const MainFormServices program = ProgramServices();
    services.createScreen = program.createScreen;
    services.hasScreen = program.hasScreen;
    return services;
}

// A station of the test's own on a temporary program folder with no archive, database or
// keypad, the installation's default settings and the devices given, a main window on it with
// the program's screen catalogue (to which a test may add screens of its own), and the answer
// hooks emptied.
struct MainFormFixture
{
    QTemporaryDir folder;
    ScreenCatalogue catalogue = ScreenCatalogue::Program();
    std::unique_ptr<Station> station;
    std::unique_ptr<TMainForm> main;

    explicit MainFormFixture(MainFormServices services = {}, InstallationSettings settings = {},
                             Station::Services devices = {})
    {
        MessageWindowAnswers().Reset();
        SystemMessageBoxAnswers().Reset();
        if (!services.createScreen) {
            services.createScreen = [this](ScreenId id, QWidget *panel, Station &station) {
                return catalogue.Create(id, panel, station);
            };
            services.hasScreen = [this](ScreenId id) { return catalogue.Has(id); };
        }
        station = std::make_unique<Station>(folder.path() + QLatin1Char('/'), std::move(settings), std::move(devices));
        main = std::make_unique<TMainForm>(*station, std::move(services));
    }

    // Opens a screen of a test's own class under an id (by default one the program does not
    // use in the test).
    template <class Screen>
    Screen *Open(ScreenId id = ScreenId::Learn)
    {
        catalogue.Register(id, [](QWidget *parent, Station &station) { return new Screen(parent, station); });
        return qobject_cast<Screen *>(main->OpenForm(id));
    }

    // Makes the main window take sizes as a shown window does (a hidden widget only learns
    // of a resize when it is shown), without putting it on a screen to be activated.
    void ShowOffScreen()
    {
        main->setAttribute(Qt::WA_DontShowOnScreen);
        main->show();
    }

    ~MainFormFixture()
    {
        main.reset();
        FreeReleasedScreens();
        station.reset();
    }

    // What the event loop does after the running handler has returned.
    static void FreeReleasedScreens() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};
