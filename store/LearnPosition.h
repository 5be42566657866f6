#pragma once

#include "StoreAnswer.h"

#include <QString>

#include <optional>

class MainDB;

// Where a learner left a learning set: one row of nauka per learner and set file.
struct LearnPosition
{
    int userId = 0;
    QString zestaw; // the set file's name, "B_dzial1.txt"
    int pytanie = 0;

    // The question stored for the learner and set; nothing (with Done) when none is stored.
    // Of rows made twice by an older program the first counts.
    static StoreAnswer<std::optional<int>> Read(MainDB &db, int userId, const QString &zestaw);
    // Inserts the row of the learner and set or sets its question, in one statement, so that
    // two stations saving at once never make two rows.
    static StoreStatus Save(MainDB &db, const LearnPosition &position, QString *error = nullptr);
};
