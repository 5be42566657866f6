#pragma once

#include "DatabaseSettings.h"

#include <QSqlError>
#include <QString>

// How one step on the database ended. Busy is kept apart from other refusals: another
// station held a lock for the whole wait (SQLite's BusyTimeout, a lock or statement timeout
// on the server), so a next step would most likely wait as long again.
enum class StoreStatus { Done, Refused, Busy };

// The status of a failed statement.
StoreStatus StatusOfFailure(const QSqlError &error, DatabaseEngine engine);

// A value read from the database with how the reading ended; value is the default one when
// the status is not Done.
template <class T>
struct StoreAnswer
{
    StoreStatus status = StoreStatus::Refused;
    T value{};
    QString error;

    bool Ok() const { return status == StoreStatus::Done; }
};
