#pragma once

#include <DatabaseSettings.h>

#include <QString>

// A copy of the school's whole database in one file, and the database put back from one.
// SQLite: the file is a SQLite database made with SQLite's online backup, taken while
// stations may be writing; PostgreSQL: pg_dump's custom format, put back by pg_restore in one
// transaction. The server's password comes from libpq's own means (~/.pgpass), never from a
// command line. Failures throw AdminFailure; a refused or failed command leaves the database
// and any existing file as they were.
namespace Backup {

// Writes the database into file, which must not exist yet; the file appears only whole.
void Save(const DatabaseSettings &settings, const QString &file);

// Replaces the database's contents with the copy in file, after checking that the file is
// a copy of a Vialto database of the same engine.
void Restore(const DatabaseSettings &settings, const QString &file);

} // namespace Backup
