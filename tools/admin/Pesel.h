#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The Polish national identification number: 11 digits, the first six the birth date
// (YYMMDD, the century in the month: +80 for the 1800s, +0, +20, +40, +60 for the 1900s to
// the 2200s), the last a check digit over the first ten with the weights 1 3 7 9 1 3 7 9 1 3.
namespace Pesel {

// The birth date the number holds, or nothing when its digits name no date.
std::optional<QDate> BirthDate(const QString &pesel);

// Why the text is not a PESEL of someone born by today, in words for the school; nothing
// when it is one.
std::optional<QString> Problem(const QString &pesel, const QDate &today);

} // namespace Pesel
