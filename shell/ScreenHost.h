#pragma once

#include "KeyLegend.h"
#include "ScreenId.h"

class QWidget;
class THeaderClassForm;

// What the shell's windows need of the window that hosts the screens: the current screen
// (which keys, the keypad and message windows act on), opening a screen by id, the window
// that message windows are centred over, and a word when a modal window has closed. The
// main window is the one host and registers itself for its lifetime; the frame, the message
// windows and the release rule reach it only through here.
class ScreenHost
{
public:
    // The host while one exists, otherwise none.
    static ScreenHost *Instance();

    virtual QWidget *CurrentScreen() const = 0;
    virtual void SetCurrentScreen(QWidget *screen) = 0;
    // Whether the program has a screen of the id.
    virtual bool CanOpen(ScreenId id) const = 0;
    // Creates the screen of the id in the application panel and makes it current; none when
    // the program has no screen of that id.
    virtual THeaderClassForm *OpenForm(ScreenId id) = 0;
    // Ends the program.
    virtual void CloseProgram() = 0;
    virtual QWidget *HostWindow() = 0;
    virtual void ModalWindowClosed() = 0;
    // What the keys do on a screen on display, or on the screen of an id as it starts.
    virtual KeyLegend KeyLegendOf(const QWidget *screen) const = 0;
    virtual KeyLegend KeyLegendOf(ScreenId id) const = 0;

protected:
    ScreenHost();
    virtual ~ScreenHost();
    ScreenHost(const ScreenHost &) = delete;
    ScreenHost &operator=(const ScreenHost &) = delete;
};
