#pragma once

#include "KeyRouter.h"

#include <QString>

#include <vector>

// The keys and keypad bytes of the exam screen of today's exam form, as data: each row a
// meaning (its text as the keypad window and README name it), the keys (Qt key codes) and the
// keypad byte that give it. TAK and NIE take the keypad's bytes 1 and 2, the bytes a message
// window reads as TAK and NIE, so the keypad's TAK and NIE mean the same everywhere (the form
// has no going back, so they are free here); the end's confirmation is then answered from the
// keypad with the same bytes.
namespace Exam32Keys {

enum class Meaning { Tak, Nie, A, B, C, Next, Start, End };

struct Row
{
    Meaning meaning;
    QString text;          // "TAK", "Następne pytanie", ...
    std::vector<int> keys; // Qt key codes
    QString keyNames;      // the keys as the learner reads them: "T", "Enter, F2"
    int byte;              // the keypad byte, 1 to 8
};

// The exam screen's table, in the order of the keypad's bytes.
const std::vector<Row> &ExamScreen();

// The routes of the table for the key router (the exam screen's handlers).
KeyRouter::Routes KeyRoutes();
KeyRouter::Routes ByteRoutes();

// The rows of the three screens of the form, for the key router: routes and the keypad
// picture's legend come from them.
KeyRouter::Rows ExamScreenRows();
KeyRouter::Rows StartScreenRows();
KeyRouter::Rows ResultScreenRows();

// The start and result screens of the form.
KeyRouter::Routes StartScreenKeys();
KeyRouter::Routes StartScreenBytes();
KeyRouter::Routes ResultScreenKeys();
KeyRouter::Routes ResultScreenBytes();

} // namespace Exam32Keys
