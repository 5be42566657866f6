#pragma once

#include <QByteArray>
#include <QString>

// Writes one key into the installation's settings file (Windows-1250 INI) as the program's
// INI reader will find it, leaving every other line, comment and line ending as it was:
// the last "Key=" line of the last section of that name is replaced, or the key is added at
// the end of that section, or the section is added at the end of the file.
namespace StationSetting {

// The file's text with the key set; section and key compare without letter case, as the
// reader compares them. Section, key and value are plain ASCII here.
QByteArray WithKey(const QByteArray &ini, const QString &section, const QString &key, const QString &value);

// Sets [Station] User in the file (made when missing), written whole under a temporary
// name and then renamed over it; throws AdminFailure when it cannot be written.
void WriteStationUser(const QString &file, int userId);

} // namespace StationSetting
