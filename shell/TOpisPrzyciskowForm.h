#pragma once

#include "KeyLegend.h"
#include "TOskMessageForm.h"

// What the function keys F1 to F8 do on the learning screens: eight key caps, each with
// its meaning beside it, as the key routing's legend of the learning screen gives it (the
// designed words for a key the legend does not name).
class TOpisPrzyciskowForm : public TOskMessageForm
{
    Q_OBJECT

public:
    explicit TOpisPrzyciskowForm(const KeyLegend &legend = {}, QWidget *parent = nullptr);
};
