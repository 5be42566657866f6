#pragma once

#include "MainFormServices.h"
#include "ScriptedAnswers.h"
#include "TMainForm.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A main window on a temporary program folder with no archive, database or keypad, and
// the answer hooks emptied.
struct MainFormFixture
{
    QTemporaryDir folder;
    std::unique_ptr<TMainForm> main;

    explicit MainFormFixture(MainFormServices services = {})
    {
        MessageWindowAnswers().Reset();
        SystemMessageBoxAnswers().Reset();
        main = std::make_unique<TMainForm>(folder.path() + QLatin1Char('/'), std::move(services));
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
    }

    // What the event loop does after the running handler has returned.
    static void FreeReleasedScreens() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};
