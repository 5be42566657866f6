#pragma once

#include <QString>

// A secret typed by the school (a learner's PIN): one line of the standard input, read
// without echo when that is a terminal (the prompt then goes to the terminal's standard
// error), so that it appears neither on the screen nor in the command line or the shell's
// history.
namespace SecretLine {

// The line without its end; empty at the end of the input.
QString Read(const QString &prompt);

} // namespace SecretLine
