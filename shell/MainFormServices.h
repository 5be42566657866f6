#pragma once

#include "KeyLegend.h"
#include "ScreenId.h"

#include <functional>

class QWidget;
class Station;
class THeaderClassForm;
class TMainForm;

// The parts of start-up and of the main window that belong to other parts of the program
// (picture archive, database, keypad port, the key router). The program
// wires the real ones; tests wire their own. An empty step is skipped.
struct MainFormServices
{
    // The screen catalogue: creates the screen of the id with the panel as its parent, at
    // the station, or gives none when the program has no screen of that id.
    std::function<THeaderClassForm *(ScreenId, QWidget *panel, Station &)> createScreen;
    // Whether the catalogue has a screen of the id.
    std::function<bool(ScreenId)> hasScreen;
    // Opens ProgramFolder() + "img.db" into the main window's archive. Throws
    // std::exception when the file exists but cannot be read.
    std::function<void(TMainForm &)> openArchive;
    // Opens the database (by default ProgramFolder() + "baza.db") and its tables in order;
    // false (or an exception) on failure, the tables not yet opened staying closed. A
    // database in which no change can be made is a failure too.
    std::function<bool(TMainForm &)> openDatabase;
    // Reads the keypad settings and opens the keypad port. Failures are never reported.
    std::function<void(TMainForm &)> openKeypad;
    // Moves the user table to the user with this id; quiet when there is none.
    std::function<void(TMainForm &, int userId)> selectUser;
    // Whether the database knows the user with this id (asked for a station's configured
    // learner other than user 1). A database that could not be opened knows nothing to
    // deny: that failure has been reported already.
    std::function<bool(TMainForm &, int userId)> userExists;
    // The key router: a key pressed while the main window is active (Qt's key code), seen
    // before the control with the focus, which still gets it.
    std::function<void(int key)> keyDown;
    // The key router's legend of a screen on display, and of a screen by id as it starts.
    std::function<KeyLegend(const QWidget *screen)> keyLegendOfScreen;
    std::function<KeyLegend(ScreenId)> keyLegendOfId;
};
