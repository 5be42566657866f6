#pragma once

#include <QString>
#include <QStringList>

// The options every command-line tool takes before its command:
//   --program-folder DIR   the program folder whose settings file (vialto.ini) and data the
//                          tool works on; by default the folder the tool stands in, or for
//                          an installed tool the writable program folder ($VIALTO_HOME or
//                          the machine's folder, see ProgramHome).
namespace ToolOptions {

// Removes the options before the command from arguments (the process's arguments without the
// program name) and gives the program folder, ending in a separator. An option the tool does
// not know is left in arguments for the command to refuse.
QString TakeProgramFolder(QStringList &arguments);

// For an installed tool, makes the program folder or brings it up to date from the installed
// one (ProgramHome); a message for the person when that failed, otherwise empty.
QString PrepareProgramFolder(const QString &programFolder);

} // namespace ToolOptions
