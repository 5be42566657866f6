#include "ShowMessageWindow.h"

#include "ScreenHost.h"
#include "ScreenRelease.h"
#include "ScriptedAnswers.h"
#include "TOskMessageForm.h"

#include <QPointer>
#include <QTimer>

ModalResult ShowMessageWindow(const QString &caption, const QString &message, MessageButtons buttons)
{
    ScreenHost *host = ScreenHost::Instance();
    const QPointer<QWidget> former = host ? host->CurrentScreen() : nullptr;

    TOskMessageForm window;
    if (host)
        host->SetCurrentScreen(&window);
    window.SetMessage(caption, message, buttons);

    ScriptedAnswers &script = MessageWindowAnswers();
    if (script.HasAnswer()) {
        script.Record({caption, message, window.VisibleButtons(), host && host->CurrentScreen() == &window});
        // Answered from inside the window's own modal loop, as a person would.
        QTimer::singleShot(0, &window, [&window, answer = script.TakeAnswer()] { window.Finish(answer); });
    }
    const ModalResult result = ScreenRelease::ExecModal(window, former);

    // Give back the former current screen only if nothing else took the place meanwhile
    // (a screen opened from inside the window), and never a screen that has closed.
    if (host && host->CurrentScreen() == &window)
        host->SetCurrentScreen(former && !ScreenRelease::IsReleasing(former) ? former.data() : nullptr);
    return result;
}
