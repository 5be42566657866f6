// vialto-archive: packs, lists, extracts and verifies the program's picture archive.
//   vialto-archive [--program-folder DIR] COMMAND ...
// The archive's password and temporary folder come from the settings file of the program
// folder (by default the folder of the tool).
#include "ArchiveTempDir.h"
#include "ArchiveTool.h"
#include "InstallationSettings.h"
#include "ToolOptions.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString programFolder = ToolOptions::TakeProgramFolder(arguments);
    if (const QString problem = ToolOptions::PrepareProgramFolder(programFolder); !problem.isEmpty()) {
        fprintf(stderr, "vialto-archive: %s\n", qUtf8Printable(problem));
        return 1;
    }
    const InstallationSettings settings = InstallationSettings::Read(InstallationSettings::FileFor(programFolder));
    // A run stopped by a signal leaves its temporary folder (pictures in the clear); the next
    // run removes such folders first, as the program does at its start.
    ArchiveTempDir::RemoveLeftovers(settings.archiveTempFolder);
    ArchiveTool tool(stdout, stderr, settings);
    return tool.Run(arguments);
}
