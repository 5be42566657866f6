#pragma once

#include "ModalResult.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QDialog;

// The one rule for freeing a screen: a closed screen is freed only after every handler
// that runs on its behalf has returned.
//
// Qt frees a deleteLater() object at the next return to the event loop in which it was
// asked for. A screen closed from inside one of its own modal windows (a keypad byte
// reaching it under the keypad picture, for example) would so be freed inside that modal
// loop, while the handler that opened the window still waits in it and touches the screen
// afterwards. So every modal window is shown through ExecModal on behalf of a screen; when
// that screen closes, its modal windows close first, and the release is asked for only
// when the last of them has returned to the handler that opened it, which then finishes
// before the screen goes.
class ScreenRelease
{
public:
    // Shows window modally on behalf of screen (none for a window that belongs to no
    // screen) and returns its result. When the screen closes meanwhile, the window closes
    // with result None.
    static ModalResult ExecModal(QDialog &window, QWidget *screen);

    // A screen has closed: hide it, close its modal windows, free it once every handler
    // running on its behalf has returned.
    static void Release(QWidget *screen);

    // True from Release until the screen is freed.
    static bool IsReleasing(const QWidget *screen);

    // Closes every open modal window (the main window is closing).
    static void CloseAllModalWindows();

private:
    struct OpenModal
    {
        QPointer<QDialog> window;
        QPointer<QWidget> screen;
    };

    static bool HasOpenModal(const QWidget *screen);
    static void FreeWhenIdle(QWidget *screen);

    static std::vector<OpenModal> s_openModals;
    static std::vector<QPointer<QWidget>> s_releasing;
};
