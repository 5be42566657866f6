#include "RcData.h"

#include <QFile>

namespace RcData {

QString PathOf(const QString &name)
{
    return QStringLiteral(":/rcdata/") + name;
}

std::optional<QByteArray> Load(const QString &name)
{
    // A name with a path separator could reach other resource prefixes.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return std::nullopt;
    QFile file(PathOf(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace RcData
