#include "Settings.h"

#include <QSettings>
#include <QStandardPaths>

namespace Settings {

QString FilePath()
{
    const QString fromEnvironment = qEnvironmentVariable("VIALTO_SETTINGS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/vialto/vialto.ini");
}

QVariant Value(const QString &key, const QVariant &defaultValue)
{
    const QSettings settings(FilePath(), QSettings::IniFormat);
    return settings.value(key, defaultValue);
}

QString Text(const QString &key, const QString &defaultValue)
{
    return Value(key, defaultValue).toString();
}

} // namespace Settings
