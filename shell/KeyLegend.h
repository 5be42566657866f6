#pragma once

#include "ScreenId.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// What the keys do on one screen, as the key routing does it, for the windows that show it
// to the learner (the keypad picture, the description of F1 to F8). The routing hands it
// over as data, so a picture can never tell another story than the keys act out.
struct KeyLegend
{
    struct Entry
    {
        int byte = 0;    // the keypad byte, 1 to 8; 0 for a key the keypad has not
        QList<int> keys; // the computer's keys (Qt key codes) that do the same
        QString meaning; // what it does there, as the screen's button says; empty: nothing
    };

    QString context; // where it applies ("Podczas egzaminu"), empty when unnamed
    QList<Entry> entries;

    // The entry of a keypad byte or of a key; none when the routing has none.
    const Entry *OfByte(int byte) const;
    const Entry *OfKey(int key) const;
    // What a keypad byte does; empty when it does nothing.
    QString MeaningOfByte(int byte) const;
    // The names of the computer's keys of an entry, "F1, Home".
    static QString KeyNames(const Entry &entry);

    // The routing's legend for a screen on display (in the state it is in), and for a
    // screen by id as it starts; empty without a main window or a routing.
    static KeyLegend Of(const QWidget *screen);
    static KeyLegend Of(ScreenId id);
};
