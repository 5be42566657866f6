#include "StoreAnswer.h"

StoreStatus StatusOfFailure(const QSqlError &error, DatabaseEngine engine)
{
    if (engine == DatabaseEngine::Sqlite) {
        // The primary result code: SQLITE_BUSY (5) or SQLITE_LOCKED (6), extended or not.
        const int code = error.nativeErrorCode().toInt() & 0xff;
        return code == 5 || code == 6 ? StoreStatus::Busy : StoreStatus::Refused;
    }
    // lock_not_available (lock_timeout), query_canceled (statement_timeout), deadlock.
    const QString state = error.nativeErrorCode();
    return state == QLatin1String("55P03") || state == QLatin1String("57014") || state == QLatin1String("40P01")
        ? StoreStatus::Busy
        : StoreStatus::Refused;
}
