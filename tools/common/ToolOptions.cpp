#include "ToolOptions.h"

#include <ProgramHome.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

namespace ToolOptions {

QString TakeProgramFolder(QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption folderOption(QStringLiteral("program-folder"), {}, QStringLiteral("DIR"));
    parser.addOption(folderOption);
    // Everything from the command on belongs to the command.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    QString folder;
    if (parser.parse(QStringList{QString()} + arguments)) {
        if (parser.isSet(folderOption))
            folder = QDir(parser.value(folderOption)).absolutePath();
        arguments = parser.positionalArguments();
    }
    return ProgramHome::Choose(folder, QCoreApplication::applicationDirPath());
}

QString PrepareProgramFolder(const QString &programFolder)
{
    return ProgramHome::PrepareIfInstalled(QCoreApplication::applicationDirPath(), programFolder);
}

} // namespace ToolOptions
