#include "UserLogin.h"

namespace {

// Blanks and control characters: everything up to and including the space.
bool IsTrimmed(QChar c)
{
    return c.unicode() <= 0x20;
}

} // namespace

QVariant CalculatedLogin(const QVariant &id, const QString &imie, const QString &nazwisko)
{
    if (id.isNull())
        return QVariant(QMetaType(QMetaType::QString));
    const QString joined = imie + QLatin1Char(' ') + nazwisko;
    qsizetype begin = 0;
    qsizetype end = joined.size();
    while (begin < end && IsTrimmed(joined.at(begin)))
        ++begin;
    while (end > begin && IsTrimmed(joined.at(end - 1)))
        --end;
    return QVariant(joined.mid(begin, end - begin));
}
