#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Writes one key into the installation's settings file (Windows-1250 INI) as the program's
// INI reader will find it, leaving every other line, comment and line ending as it was:
// the last "Key=" line of the last section of that name is replaced, or the key is added at
// the end of that section, or the section is added at the end of the file.
namespace StationSetting {

// The file's text with the key set; section and key compare without letter case, as the
// reader compares them. Section, key and value are plain ASCII here.
QByteArray WithKey(const QByteArray &ini, const QString &section, const QString &key, const QString &value);

// Sets the keys (key, value) of one section in the file (made when missing), written whole
// under a temporary name and then renamed over it, with the file's permissions; throws
// AdminFailure when it cannot be read as a settings file, is a link, or cannot be written.
void WriteKeys(const QString &file, const QString &section, const QList<QPair<QString, QString>> &keys);

// Sets [Station] User in the file, as WriteKeys does.
void WriteStationUser(const QString &file, int userId);

} // namespace StationSetting
