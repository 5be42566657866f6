#include "InstallationSettings.h"

#include "IniDocument.h"

#include <QDir>

#include <variant>

namespace {

struct TextKey
{
    QString InstallationSettings::*field;
};

struct NumberKey
{
    int InstallationSettings::*field;
    int lowest;
    int highest;
};

struct Key
{
    const char *section;
    const char *name;
    std::variant<TextKey, NumberKey> field;
};

// The one table of the settings: the defaults are the members' own initialisers.
const Key kKeys[] = {
    {"Database", "Driver", TextKey{&InstallationSettings::databaseDriver}},
    {"Database", "BusyTimeout",
     NumberKey{&InstallationSettings::databaseBusyTimeoutMs, 0, InstallationSettings::MaxBusyTimeoutMs}},
    {"Database", "Host", TextKey{&InstallationSettings::databaseHost}},
    {"Database", "Port", NumberKey{&InstallationSettings::databasePort, 1, 65535}},
    {"Database", "Name", TextKey{&InstallationSettings::databaseName}},
    {"Database", "User", TextKey{&InstallationSettings::databaseUser}},
    {"Archive", "Password", TextKey{&InstallationSettings::archivePassword}},
    {"Archive", "TempFolder", TextKey{&InstallationSettings::archiveTempFolder}},
    {"Links", "WebAddress", TextKey{&InstallationSettings::webAddress}},
    {"Links", "EmailAddress", TextKey{&InstallationSettings::emailAddress}},
    {"Export", "Folder", TextKey{&InstallationSettings::exportFolder}},
    {"Keypad", "SystemFolder", TextKey{&InstallationSettings::systemFolder}},
    {"Station", "User", NumberKey{&InstallationSettings::stationUser, 1, INT_MAX}},
    {"Egzamin32", "Bank", TextKey{&InstallationSettings::exam32Bank}},
    {"Display", "Scale", TextKey{&InstallationSettings::displayScale}},
};

} // namespace

QString InstallationSettings::DefaultExportFolder()
{
    // No drive: most stations have none, and a finished exam then goes to "Kopia" at once.
    return {};
}

QString InstallationSettings::DefaultSystemFolder()
{
#ifdef Q_OS_WIN
    const QString windows = qEnvironmentVariable("WINDIR");
    return windows.isEmpty() ? QStringLiteral("C:\\Windows") : windows;
#else
    return QStringLiteral("/etc");
#endif
}

QString InstallationSettings::FileFor(const QString &programFolder)
{
    const QString named = qEnvironmentVariable("VIALTO_SETTINGS");
    return named.isEmpty() ? programFolder + QStringLiteral("vialto.ini") : named;
}

InstallationSettings InstallationSettings::Read(const QString &file)
{
    return FromIni(IniDocument::FromFile(file));
}

InstallationSettings InstallationSettings::FromIni(const IniDocument &ini)
{
    InstallationSettings settings;
    const QString missing = QStringLiteral("\x01");
    for (const Key &key : kKeys) {
        const QString section = QString::fromLatin1(key.section);
        const QString name = QString::fromLatin1(key.name);
        if (const auto *text = std::get_if<TextKey>(&key.field)) {
            const QString value = ini.ReadString(section, name, missing);
            if (value != missing)
                settings.*(text->field) = value;
        } else {
            const auto &number = std::get<NumberKey>(key.field);
            const int fallback = settings.*(number.field);
            const int value = ini.ReadInteger(section, name, fallback);
            if (value >= number.lowest && value <= number.highest)
                settings.*(number.field) = value;
        }
    }
    return settings;
}

QStringList InstallationSettings::Keys()
{
    QStringList keys;
    for (const Key &key : kKeys)
        keys.append(QString::fromLatin1(key.section) + QLatin1Char('/') + QString::fromLatin1(key.name));
    return keys;
}
