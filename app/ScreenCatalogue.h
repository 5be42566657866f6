#pragma once

#include "ScreenId.h"

#include <functional>
#include <map>

class QWidget;
class Station;
class THeaderClassForm;

// Which screen class each ScreenId stands for: the one place that names the screens of every
// part of the program, so that the parts open each other by id and never by class.
class ScreenCatalogue
{
public:
    using Factory = std::function<THeaderClassForm *(QWidget *parent, Station &station)>;

    // Every screen the program has.
    static ScreenCatalogue Program();

    void Register(ScreenId id, Factory factory);
    bool Has(ScreenId id) const;
    // A new screen of the id with parent as its owner, working at the station; none when
    // the id has no screen.
    THeaderClassForm *Create(ScreenId id, QWidget *parent, Station &station) const;

private:
    std::map<ScreenId, Factory> m_factories;
};
