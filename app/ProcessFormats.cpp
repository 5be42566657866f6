#include "ProcessFormats.h"

#include <QLocale>

#include <chrono>

namespace ProcessFormats {

void Apply()
{
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    Random().seed(static_cast<std::mt19937::result_type>(ticks));
}

QString FormatDate(const QDate &date)
{
    return date.toString(ShortDateFormat);
}

QString FormatTime(const QTime &time)
{
    return time.toString(ShortTimeFormat);
}

QString FormatDecimal(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    text.replace(QLatin1Char('.'), DecimalSeparator);
    return text;
}

std::mt19937 &Random()
{
    static std::mt19937 generator;
    return generator;
}

} // namespace ProcessFormats
