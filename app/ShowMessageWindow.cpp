#include "ShowMessageWindow.h"

#include "ScreenRelease.h"
#include "ScriptedAnswers.h"
#include "TMainForm.h"
#include "TOskMessageForm.h"

#include <QPointer>
#include <QTimer>

int ShowMessageWindow(const QString &caption, const QString &message, bool yesNo)
{
    TMainForm *main = TMainForm::Instance();
    const QPointer<QWidget> former = main ? main->CurrentScreen() : nullptr;

    TOskMessageForm window;
    if (main)
        main->SetCurrentScreen(&window);
    window.SetMessage(caption, message, yesNo);

    ScriptedAnswers &script = MessageWindowAnswers();
    if (script.HasAnswer()) {
        script.Record({caption, message, window.VisibleButtons(), main && main->CurrentScreen() == &window});
        // Answered from inside the window's own modal loop, as a person would.
        QTimer::singleShot(0, &window, [&window, answer = script.TakeAnswer()] { window.done(answer); });
    }
    const int result = ScreenRelease::ExecModal(window, former);

    // Give back the former current screen only if nothing else took the place meanwhile
    // (a screen opened from inside the window), and never a screen that has closed.
    if (main && main->CurrentScreen() == &window)
        main->SetCurrentScreen(former && !ScreenRelease::IsReleasing(former) ? former.data() : nullptr);
    return result;
}
