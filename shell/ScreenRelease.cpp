#include "ScreenRelease.h"

#include "ScreenHost.h"

#include <QDialog>

#include <algorithm>

std::vector<ScreenRelease::OpenModal> ScreenRelease::s_openModals;
std::vector<QPointer<QWidget>> ScreenRelease::s_releasing;

ModalResult ScreenRelease::ExecModal(QDialog &window, QWidget *screen)
{
    s_openModals.push_back({&window, screen});
    const int result = window.exec();
    const auto mine = std::find_if(s_openModals.rbegin(), s_openModals.rend(),
                                   [&](const OpenModal &open) { return open.window == &window; });
    if (mine != s_openModals.rend())
        s_openModals.erase(std::next(mine).base());

    // Back in the handler that opened the window: a screen that closed meanwhile can now
    // be handed to the event loop, which frees it after this handler returns.
    if (screen && IsReleasing(screen) && !HasOpenModal(screen))
        FreeWhenIdle(screen);

    // Without a window manager nothing reactivates the main window when a modal one
    // closes, so it is brought back to full size here.
    if (ScreenHost *host = ScreenHost::Instance())
        host->ModalWindowClosed();
    return static_cast<ModalResult>(result);
}

void ScreenRelease::Release(QWidget *screen)
{
    if (!screen || IsReleasing(screen))
        return;
    s_releasing.emplace_back(screen);
    screen->hide();

    bool waitForModal = false;
    for (const OpenModal &open : s_openModals) {
        if (open.screen == screen && open.window) {
            open.window->done(0);
            waitForModal = true;
        }
    }
    if (!waitForModal)
        FreeWhenIdle(screen);
}

bool ScreenRelease::IsReleasing(const QWidget *screen)
{
    s_releasing.erase(
        std::remove_if(s_releasing.begin(), s_releasing.end(), [](const QPointer<QWidget> &p) { return p.isNull(); }),
        s_releasing.end());
    return std::any_of(s_releasing.begin(), s_releasing.end(),
                       [&](const QPointer<QWidget> &p) { return p.data() == screen; });
}

void ScreenRelease::CloseAllModalWindows()
{
    for (const OpenModal &open : s_openModals) {
        if (open.window)
            open.window->done(0);
    }
}

bool ScreenRelease::HasOpenModal(const QWidget *screen)
{
    return std::any_of(s_openModals.begin(), s_openModals.end(),
                       [&](const OpenModal &open) { return open.screen.data() == screen && open.window; });
}

void ScreenRelease::FreeWhenIdle(QWidget *screen)
{
    screen->deleteLater();
}
