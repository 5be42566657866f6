#pragma once

#include "MessageButtons.h"
#include "ModalResult.h"

#include <QString>

// Shows a message (OK) or a question (TAK/NIE) in the program's
// message window and returns the modal result: OK, yes or no (None if the window was
// closed otherwise). While the window is open it is the main window's current screen, so
// that the keypad can answer it; afterwards the current screen is what it was before.
// Every message of the program goes through here; tests answer it with
// MessageWindowAnswers() (ScriptedAnswers.h).
ModalResult ShowMessageWindow(const QString &caption, const QString &message, MessageButtons buttons);
