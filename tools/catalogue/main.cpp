// vialto-catalogue: imports the ministry's catalogue of exam questions into the bank of
// today's exam form, compares two versions of it, and shows one question as the program reads it.
//   vialto-catalogue [--program-folder DIR] COMMAND ...
#include "CatalogueTool.h"
#include "ToolOptions.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString programFolder = ToolOptions::TakeProgramFolder(arguments);
    if (const QString problem = ToolOptions::PrepareProgramFolder(programFolder); !problem.isEmpty()) {
        std::fputs(("vialto-catalogue: " + problem + QLatin1Char('\n')).toUtf8().constData(), stderr);
        return 1;
    }
    CatalogueTool tool(stdout, stderr, programFolder);
    return tool.Run(arguments);
}
