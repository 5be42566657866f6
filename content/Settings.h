#pragma once

#include <QString>
#include <QVariant>

// The installation's own settings: the things that were Windows places or fixed values
// (the keypad settings folder, the floppy drive, the maker's addresses, a shared database
// server). One small INI file in Windows-1250, read with the program's INI reader:
//   1. the file named by the environment variable VIALTO_SETTINGS, when set;
//   2. otherwise "vialto.ini" beside the running program.
// A missing file or key gives the default; nothing here ever writes the file, and no
// secret belongs in it.
namespace Settings {

QString FilePath();

// Reads "Section/Key" as text; the default when the file, the section or the key is missing.
QVariant Value(const QString &key, const QVariant &defaultValue = {});

QString Text(const QString &key, const QString &defaultValue = {});

} // namespace Settings
