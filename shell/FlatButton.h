#pragma once

#include <QPushButton>

// A push button in the flat Office 2003 look the screens are designed with: a soft blue
// gradient with a thin dark-blue edge, warm amber under the mouse, deeper amber when pressed,
// greyed when disabled. It draws itself, so it looks the same under every widget style.
class FlatButton : public QPushButton
{
    Q_OBJECT

public:
    FlatButton(const QString &text, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
