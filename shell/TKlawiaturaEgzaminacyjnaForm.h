#pragma once

#include "KeyLegend.h"
#include "TOskMessageForm.h"

// The picture of the exam keypad, closed with ZAMKNIJ (or F1/F2). Each of the eight keys
// shows its number, what it does on the screen the window was opened from, and the
// computer's keys that do the same, all read from the key routing's legend of that screen.
class TKlawiaturaEgzaminacyjnaForm : public TOskMessageForm
{
    Q_OBJECT

public:
    // A legend without entries leaves the keys with their numbers only.
    explicit TKlawiaturaEgzaminacyjnaForm(const KeyLegend &legend = {}, QWidget *parent = nullptr);

    // Where each key's face lies in the picture (bytes 1 to 8).
    static QRect KeyFace(int byte);
};
