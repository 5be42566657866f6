#pragma once

#include "StoreAnswer.h"

#include <QString>

#include <optional>

class MainDB;

// A learner's personal data as the result sheet shows it: one row of uzytkownicy.
struct LearnerRecord
{
    int id = 0;
    QString rejestr;
    QString pesel;
    QString nazwisko;
    QString imie;

    // The learner of the id; nothing (with Done) when there is no such row. Empty fields
    // read as empty texts.
    static StoreAnswer<std::optional<LearnerRecord>> Read(MainDB &db, int id);
};
