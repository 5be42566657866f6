#pragma once

#include "MainFormServices.h"

// The program: process-wide formats, the splash window, the main window and the message
// loop. Returns the process's exit code.
int RunProgram(int argc, char **argv);

// The real start-up steps of the program.
MainFormServices ProgramServices();
