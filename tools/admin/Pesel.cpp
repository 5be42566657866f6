#include "Pesel.h"

namespace {

int Digit(const QString &text, int index)
{
    return text.at(index).unicode() - '0';
}

bool AllDigits(const QString &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

namespace Pesel {

std::optional<QDate> BirthDate(const QString &pesel)
{
    if (pesel.size() != 11 || !AllDigits(pesel))
        return std::nullopt;
    const int year = Digit(pesel, 0) * 10 + Digit(pesel, 1);
    const int codedMonth = Digit(pesel, 2) * 10 + Digit(pesel, 3);
    const int day = Digit(pesel, 4) * 10 + Digit(pesel, 5);
    // The century is written into the month: 81-92 the 1800s, 1-12 the 1900s, 21-32 the
    // 2000s, 41-52 the 2100s, 61-72 the 2200s.
    static constexpr struct
    {
        int offset;
        int century;
    } kCenturies[] = {{80, 1800}, {0, 1900}, {20, 2000}, {40, 2100}, {60, 2200}};
    for (const auto &century : kCenturies) {
        const int month = codedMonth - century.offset;
        if (month >= 1 && month <= 12) {
            const QDate date(century.century + year, month, day);
            return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<QString> Problem(const QString &pesel, const QDate &today)
{
    if (pesel.size() != 11 || !AllDigits(pesel))
        return QStringLiteral("numer PESEL ma 11 cyfr i nic poza nimi");
    static constexpr int kWeights[] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += kWeights[i] * Digit(pesel, i);
    if ((10 - sum % 10) % 10 != Digit(pesel, 10))
        return QStringLiteral("cyfra kontrolna numeru PESEL się nie zgadza");
    const std::optional<QDate> born = BirthDate(pesel);
    if (!born)
        return QStringLiteral("numer PESEL nie zawiera prawdziwej daty urodzenia");
    if (*born > today)
        return QStringLiteral("data urodzenia w numerze PESEL jest późniejsza niż dzisiejsza");
    return std::nullopt;
}

} // namespace Pesel
