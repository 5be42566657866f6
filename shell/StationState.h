#pragma once

#include <Category.h>
#include <Language.h>

#include <QString>

// What changes while a station runs: the learner at the keyboard (set at the login), the
// category and language the screens show, and the learning set chosen last.
struct StationState
{
    int userId = 0;
    // "Imię Nazwisko" of that learner, for the banner; empty when the learner has no name.
    QString learnerName;
    // Index 0 until a menu chooses: every way into an exam or a learning set chooses first.
    Category category = Category::FromIndex(0);
    Language language = Language::Polish;
    QString learnSetName;
};
