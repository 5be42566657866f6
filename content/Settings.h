#pragma once

#include <QString>
#include <QVariant>

// The installation's own settings: the things that were Windows places or fixed values
// (the keypad settings folder, the floppy drive, the maker's addresses, a shared database
// server). Kept in one INI file in UTF-8 and read with QSettings:
//   1. the file named by the environment variable VIALTO_SETTINGS, when set;
//   2. otherwise "vialto.ini" in the user's configuration folder
//      (~/.config/vialto/vialto.ini on Linux).
// A missing file or key gives the default; nothing here ever writes the file.
namespace Settings {

QString FilePath();

// Reads "Group/Key"; the default when the key is missing.
QVariant Value(const QString &key, const QVariant &defaultValue = {});

QString Text(const QString &key, const QString &defaultValue = {});

} // namespace Settings
