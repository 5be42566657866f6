#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <QTime>

#include <random>

// The formats and the random source that the whole process shares, set once at program
// entry before any window exists: a decimal comma, dates as "dd-MM-yyyy", times as
// "HH:mm:ss", and one generator seeded from the clock (exam set choice, export file names).
namespace ProcessFormats {

constexpr QChar DecimalSeparator = QLatin1Char(',');
inline const QString ShortDateFormat = QStringLiteral("dd-MM-yyyy");
inline const QString ShortTimeFormat = QStringLiteral("HH:mm:ss");

// Sets the default locale (Polish, which writes a decimal comma) and seeds the generator.
void Apply();

QString FormatDate(const QDate &date);
QString FormatTime(const QTime &time);
// A number with the given count of decimals and the process's decimal separator.
QString FormatDecimal(double value, int decimals);

// The process-wide generator; Apply seeds it from the clock.
std::mt19937 &Random();

} // namespace ProcessFormats
