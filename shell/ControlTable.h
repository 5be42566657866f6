#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class FlatButton;
class FramedLabel;
class QLabel;
class QWidget;

// One row of a screen's control table: the name the code and the key routing find it by,
// its place and size, its font and its text.
struct ControlRow
{
    QString name;
    QRect place;
    QFont font;
    QString text;
};

// Makes a screen's controls from its control table, so that a screen's constructor reads
// like the table: one row a control, each put on the screen under its name.
class ControlTable
{
public:
    explicit ControlTable(QWidget *screen)
        : m_screen(screen)
    {}

    // A transparent text, word-wrapped unless told otherwise.
    QLabel *Label(const ControlRow &row, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop,
                  bool wordWrap = true) const;
    FlatButton *Button(const ControlRow &row) const;
    // A text in a thin frame on its own background (white until the screen colours it).
    FramedLabel *Framed(const ControlRow &row, Qt::Alignment alignment = Qt::AlignCenter) const;

private:
    QWidget *m_screen;
};
