#pragma once

#include "MainFormServices.h"

// The program: process-wide formats, the splash window, the main window and the message
// loop. Returns the process's exit code.
int RunProgram(int argc, char **argv);

// Sets QT_SCALE_FACTOR from the setting Display/Scale (DisplayScale), "auto" measured on the
// primary screen of the application that exists; true when it set a factor other than 1, so
// that the application must be made again. A QT_SCALE_FACTOR of the environment is left alone.
bool ScaleDisplay(const QString &setting);

// The real start-up steps of the program.
MainFormServices ProgramServices();
