#pragma once

#include <QString>
#include <QStringList>

// The option every command-line tool that works on a program folder takes, read in this one
// place for all of them (vialto-admin, vialto-archive, vialto-catalogue, vialto-content, vialto-db):
//   --program-folder DIR, --program-folder=DIR
//                          the program folder whose settings file (vialto.ini) and data the
//                          tool works on; by default the folder the tool stands in, or for
//                          an installed tool the writable program folder ($VIALTO_HOME or
//                          the machine's folder, see ProgramHome).
namespace ToolOptions {

// Removes the option, wherever it stands before a "--", from arguments (the process's
// arguments without the program name) and gives the program folder, absolute and ending in a
// separator; the last one given counts. Everything else is left in arguments, in its order,
// for the tool's commands to read or refuse (so is the option's name without a value after it).
QString TakeProgramFolder(QStringList &arguments);

// For an installed tool, makes the program folder or brings it up to date from the installed
// one (ProgramHome); a message for the person when that failed, otherwise empty.
QString PrepareProgramFolder(const QString &programFolder);

} // namespace ToolOptions
