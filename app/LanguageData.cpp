#include "LanguageData.h"

#include <RcData.h>

#include <QFile>

namespace LanguageData {

bool IsAvailable(int language)
{
    switch (language) {
    case 1:
        return true;
    case 2:
        return QFile::exists(RcData::PathOf(QStringLiteral("PYTANIA_EN")));
    case 3:
        return QFile::exists(RcData::PathOf(QStringLiteral("PYTANIA_DE")));
    default:
        return false;
    }
}

} // namespace LanguageData
