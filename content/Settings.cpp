#include "Settings.h"

#include "IniDocument.h"

#include <QCoreApplication>

namespace Settings {

QString FilePath()
{
    const QString fromEnvironment = qEnvironmentVariable("VIALTO_SETTINGS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/vialto.ini");
}

QVariant Value(const QString &key, const QVariant &defaultValue)
{
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return defaultValue;
    const IniDocument ini = IniDocument::FromFile(FilePath());
    const QString missing = QStringLiteral("\x01");
    const QString value = ini.ReadString(key.left(slash), key.mid(slash + 1), missing);
    return value == missing ? defaultValue : QVariant(value);
}

QString Text(const QString &key, const QString &defaultValue)
{
    return Value(key, defaultValue).toString();
}

} // namespace Settings
