#pragma once

#include "TOskMessageForm.h"

// What the function keys F1 to F8 do on the learning screens: eight key caps, each with
// its meaning beside it.
class TOpisPrzyciskowForm : public TOskMessageForm
{
    Q_OBJECT

public:
    explicit TOpisPrzyciskowForm(QWidget *parent = nullptr);
};
