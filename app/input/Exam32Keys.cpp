#include "Exam32Keys.h"

#include <TEgzamin32Form.h>
#include <TEgzamin32IntroForm.h>
#include <TEgzamin32WynikForm.h>

namespace Exam32Keys {

namespace {

KeyRouter::Action ActionOf(Meaning meaning)
{
    using Form = TEgzamin32Form;
    switch (meaning) {
    case Meaning::Tak:
        return KeyRouter::Call(&Form::TakClick);
    case Meaning::Nie:
        return KeyRouter::Call(&Form::NieClick);
    case Meaning::A:
        return KeyRouter::Call(&Form::AClick);
    case Meaning::B:
        return KeyRouter::Call(&Form::BClick);
    case Meaning::C:
        return KeyRouter::Call(&Form::CClick);
    case Meaning::Next:
        return KeyRouter::Call(&Form::NextClick);
    case Meaning::Start:
        return KeyRouter::Call(&Form::StartClick);
    case Meaning::End:
        return KeyRouter::Press("BackButton");
    }
    return {};
}

} // namespace

const std::vector<Row> &ExamScreen()
{
    static const std::vector<Row> table{
        {Meaning::Tak, QStringLiteral("TAK"), {Qt::Key_T}, QStringLiteral("T"), 1},
        {Meaning::Nie, QStringLiteral("NIE"), {Qt::Key_N}, QStringLiteral("N"), 2},
        {Meaning::A, QStringLiteral("A"), {Qt::Key_A, Qt::Key_F5}, QStringLiteral("A, F5"), 3},
        {Meaning::B, QStringLiteral("B"), {Qt::Key_B, Qt::Key_F6}, QStringLiteral("B, F6"), 4},
        {Meaning::C, QStringLiteral("C"), {Qt::Key_C, Qt::Key_F7}, QStringLiteral("C, F7"), 5},
        {Meaning::Next,
         QStringLiteral("Następne pytanie"),
         {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F2},
         QStringLiteral("Enter, F2"),
         6},
        {Meaning::Start, QStringLiteral("START (film)"), {Qt::Key_Space}, QStringLiteral("Spacja"), 7},
        {Meaning::End, QStringLiteral("Zakończ egzamin"), {Qt::Key_F3}, QStringLiteral("F3"), 8},
    };
    return table;
}

KeyRouter::Routes KeyRoutes()
{
    KeyRouter::Routes routes;
    for (const Row &row : ExamScreen()) {
        for (const int key : row.keys)
            routes[key] = ActionOf(row.meaning);
    }
    return routes;
}

KeyRouter::Routes ByteRoutes()
{
    KeyRouter::Routes routes;
    for (const Row &row : ExamScreen())
        routes[row.byte] = ActionOf(row.meaning);
    return routes;
}

KeyRouter::Rows ExamScreenRows()
{
    KeyRouter::Rows rows;
    for (const Row &row : ExamScreen()) {
        rows.push_back(
            {row.byte, QList<int>(row.keys.begin(), row.keys.end()), ActionOf(row.meaning), KeyRouter::Says(row.text)});
    }
    return rows;
}

KeyRouter::Rows StartScreenRows()
{
    return {{6,
             {Qt::Key_F8, Qt::Key_Return, Qt::Key_Enter},
             KeyRouter::Press("StartButton"),
             KeyRouter::Says(QStringLiteral("Start"))},
            {7, {Qt::Key_F4}, KeyRouter::Press("BackButton"), KeyRouter::Says(QStringLiteral("Menu główne"))}};
}

KeyRouter::Rows ResultScreenRows()
{
    using Form = TEgzamin32WynikForm;
    return {
        {1,
         {Qt::Key_F1, Qt::Key_Left},
         KeyRouter::Call(&Form::PrevClick),
         KeyRouter::Says(QStringLiteral("Poprzednie pytanie"))},
        {2,
         {Qt::Key_F2, Qt::Key_Right},
         KeyRouter::Call(&Form::NextClick),
         KeyRouter::Says(QStringLiteral("Następne pytanie"))},
        {6, {Qt::Key_F8}, KeyRouter::Press("NowyEgzaminButton"), KeyRouter::Says(QStringLiteral("Nowy egzamin"))},
        {7, {Qt::Key_Space}, KeyRouter::Call(&Form::ReplayClick), KeyRouter::Says(QStringLiteral("Film"))},
        {8, {Qt::Key_F3, Qt::Key_F4}, KeyRouter::Press("BackButton"), KeyRouter::Says(QStringLiteral("Menu główne"))}};
}

// The start screen: START by F8, Enter or byte 6; back to the main menu by F4 or byte 7.
KeyRouter::Routes StartScreenKeys()
{
    return {{Qt::Key_F8, KeyRouter::Press("StartButton")},
            {Qt::Key_Return, KeyRouter::Press("StartButton")},
            {Qt::Key_Enter, KeyRouter::Press("StartButton")},
            {Qt::Key_F4, KeyRouter::Press("BackButton")}};
}

KeyRouter::Routes StartScreenBytes()
{
    return {{6, KeyRouter::Press("StartButton")}, {7, KeyRouter::Press("BackButton")}};
}

// The result screen: the review by F1/F2 (bytes 1 and 2), the film again by Space (byte 7),
// a new exam by F8 (byte 6), the main menu by F3/F4 (byte 8).
KeyRouter::Routes ResultScreenKeys()
{
    using Form = TEgzamin32WynikForm;
    return {{Qt::Key_F1, KeyRouter::Call(&Form::PrevClick)},      {Qt::Key_Left, KeyRouter::Call(&Form::PrevClick)},
            {Qt::Key_F2, KeyRouter::Call(&Form::NextClick)},      {Qt::Key_Right, KeyRouter::Call(&Form::NextClick)},
            {Qt::Key_Space, KeyRouter::Call(&Form::ReplayClick)}, {Qt::Key_F8, KeyRouter::Press("NowyEgzaminButton")},
            {Qt::Key_F3, KeyRouter::Press("BackButton")},         {Qt::Key_F4, KeyRouter::Press("BackButton")}};
}

KeyRouter::Routes ResultScreenBytes()
{
    using Form = TEgzamin32WynikForm;
    return {{1, KeyRouter::Call(&Form::PrevClick)},
            {2, KeyRouter::Call(&Form::NextClick)},
            {6, KeyRouter::Press("NowyEgzaminButton")},
            {7, KeyRouter::Call(&Form::ReplayClick)},
            {8, KeyRouter::Press("BackButton")}};
}

} // namespace Exam32Keys
