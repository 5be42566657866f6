#pragma once

#include <QString>

// The one system message box of the program: an error with a single OK button, shown at
// start-up when the database cannot be opened. Tests answer it with
// SystemMessageBoxAnswers() (ScriptedAnswers.h).
void ShowSystemError(const QString &title, const QString &message);
