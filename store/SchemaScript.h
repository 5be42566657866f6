#pragma once

#include "DatabaseSettings.h"

#include <QString>
#include <QStringList>

class MainDB;

// The schema files built into the library (schema-sqlite.sql, schema-postgresql.sql): the six
// tables with their indexes, user 1 and the one config row.
namespace SchemaScript {

// The statements of the engine's schema file, in order.
QStringList Statements(DatabaseEngine engine);

// Applies the schema to an empty database in one transaction; false, with the database left
// as it was and error telling why, on failure.
bool Apply(MainDB &db, QString *error);

} // namespace SchemaScript
