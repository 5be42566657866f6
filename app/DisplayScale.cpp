#include "DisplayScale.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>

std::optional<double> DisplayScale::Fixed(const QString &setting)
{
    const QString text = setting.trimmed();
    if (text.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    bool isNumber = false;
    // A decimal comma is taken too: a Polish school may well write "1,5".
    const double factor = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&isNumber);
    if (!isNumber || !std::isfinite(factor) || factor < Smallest || factor > Largest)
        return 1.0;
    return factor;
}

double DisplayScale::Fitting(const QSize &available)
{
    if (available.isEmpty())
        return 1.0;
    const double fits =
        std::min(double(available.width()) / DesignedArea.width(), double(available.height()) / DesignedArea.height());
    return std::clamp(std::floor(fits * 4.0) / 4.0, 1.0, Largest);
}

double DisplayScale::Of(const QString &setting, const QSize &available)
{
    const std::optional<double> fixed = Fixed(setting);
    return fixed ? *fixed : Fitting(available);
}

QByteArray DisplayScale::EnvironmentValue(double factor)
{
    return QByteArray::number(factor, 'g', 6);
}
