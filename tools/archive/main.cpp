// vialto-archive: packs, lists, extracts and verifies the program's picture archive.
#include "ArchiveTool.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    ArchiveTool tool(stdout, stderr);
    return tool.Run(QCoreApplication::arguments().mid(1));
}
