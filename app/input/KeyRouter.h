#pragma once

#include <KeyLegend.h>
#include <ScreenId.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

class QWidget;

// Turns key presses of the main window and bytes of the exam keypad into presses of named
// buttons, or calls of answer handlers, on the current screen. The one table of the program
// is built in Program(): per exact class of the screen (a derived class takes the general
// route, which presses the component named "BackButton", found case-blind, or nothing), the
// action of each key and of each keypad byte. Shift, Ctrl and Alt are not looked at.
//
// A screen's table is a list of rows, each a keypad byte, the computer's keys that do the
// same, the action and what it means to the learner; the routing and the legends shown to the
// learner (the keypad picture, the description of F1 to F8) are both read from these rows.
class KeyRouter
{
public:
    // What a key or a byte does to the screen it is routed to.
    using Action = std::function<void(QWidget &screen)>;
    using Routes = std::map<int, Action>;
    // What a row means on a screen in its present state (none: the screen as it starts);
    // empty when it does nothing there.
    using Meaning = std::function<QString(const QWidget *screen)>;

    struct Row
    {
        int byte = 0;    // keypad byte 1 to 8, 0 for none
        QList<int> keys; // Qt key codes (letters as Qt::Key_A…)
        Action action;
        Meaning meaning;
    };
    using Rows = std::vector<Row>;

    // The program's table.
    static KeyRouter Program();

    // The main window's key preview: a key (Qt's key code) for the current screen.
    void KeyPressed(int key) const;
    // A delivery of the keypad port: only its first byte acts, on the current screen.
    void BytesReceived(const QByteArray &delivery) const;

    // The same on a given screen (none does nothing).
    void RouteKey(QWidget *screen, int key) const;
    void RouteByte(QWidget *screen, unsigned char byte) const;

    // The rows of one exact class, and what the screen of the id names for the legend of a
    // screen not on display; context names where the legend applies.
    template <class Screen>
    void Add(Rows rows, std::optional<ScreenId> id = std::nullopt, Meaning context = {})
    {
        Register(std::type_index(typeid(Screen)), std::move(rows), id, std::move(context));
    }
    // The routes of one exact class without a legend: keys by Qt key code, bytes 1 to 8.
    template <class Screen>
    void Add(Routes keys, Routes bytes)
    {
        ClassRoutes &routes = m_table[std::type_index(typeid(Screen))];
        routes = {};
        routes.keys = std::move(keys);
        routes.bytes = std::move(bytes);
    }

    // What the keys do on a screen in its present state, or on the screen of an id as it
    // starts: the rows of its class (the general route for a class the table does not name).
    KeyLegend LegendOf(const QWidget *screen) const;
    KeyLegend LegendOf(ScreenId id) const;

    // Actions: press the button of this exact name (its click action runs whether the
    // button is shown or enabled), or run a handler of the screen's class.
    static Action Press(const char *buttonName);
    template <class Screen>
    static Action Call(void (Screen::*handler)())
    {
        return [handler](QWidget &screen) { (static_cast<Screen &>(screen).*handler)(); };
    }
    // Meanings: the same text whatever the screen's state, or one of two by a test of the
    // screen's state (the first when no screen is given: the screen as it starts).
    static Meaning Says(const QString &text);
    template <class Screen>
    static Meaning SaysWhile(bool (*test)(const Screen &), const QString &whileTrue, const QString &otherwise)
    {
        return [test, whileTrue, otherwise](const QWidget *screen) {
            return !screen || test(static_cast<const Screen &>(*screen)) ? whileTrue : otherwise;
        };
    }

private:
    struct ClassRoutes
    {
        Routes keys;
        Routes bytes;
        Rows rows; // the rows the routes were made from, for the legends
        Meaning context;
    };

    // The routes of the rows: each row's action under its byte and each of its keys.
    static ClassRoutes Build(Rows rows, Meaning context);
    void Register(std::type_index type, Rows rows, std::optional<ScreenId> id, Meaning context);
    void Route(QWidget *screen, int code, Routes ClassRoutes::*which, const Routes &general) const;
    static KeyLegend Legend(const ClassRoutes &routes, const QWidget *screen);

    std::unordered_map<std::type_index, ClassRoutes> m_table;
    std::map<ScreenId, std::type_index> m_screenClasses;
    ClassRoutes m_general;
};
