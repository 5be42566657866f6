#pragma once

#include "StoreAnswer.h"

#include <QString>

class MainDB;

// The exam room's configuration: the first row of config (by its stored key). An empty
// table is a room without an organised exam that does not print.
struct RoomConfig
{
    // The organised exam results belong to; below 1 (an empty field counts as 0) when none.
    int egzaminId = 0;
    // Its name as the administration tool wrote it.
    QString egzaminStr;
    // Exactly "yes" prints the result sheet; "YES", "no" or nothing does not.
    QString wydruk;

    bool Prints() const { return wydruk == QLatin1String("yes"); }
    bool HasOrganisedExam() const { return egzaminId >= 1; }

    static StoreAnswer<RoomConfig> Read(MainDB &db);
    // Writes the first row, adding it to an empty table; inside the caller's transaction
    // when it has one. Refused, with nothing written, when a text does not fit its field.
    static StoreStatus Write(MainDB &db, const RoomConfig &config, QString *error = nullptr);
};
