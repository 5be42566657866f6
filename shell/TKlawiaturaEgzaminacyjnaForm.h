#pragma once

#include "TOskMessageForm.h"

// The picture of the exam keypad, closed with ZAMKNIJ (or F1/F2).
class TKlawiaturaEgzaminacyjnaForm : public TOskMessageForm
{
    Q_OBJECT

public:
    explicit TKlawiaturaEgzaminacyjnaForm(QWidget *parent = nullptr);
};
