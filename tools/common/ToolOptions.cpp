#include "ToolOptions.h"

#include <ProgramHome.h>

#include <QCoreApplication>
#include <QDir>

#include <optional>

namespace ToolOptions {

QString TakeProgramFolder(QStringList &arguments)
{
    static const QString option = QStringLiteral("--program-folder");
    static const QString withValue = option + QLatin1Char('=');
    std::optional<QString> named;
    QStringList rest;
    qsizetype i = 0;
    for (; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--"))
            break;
        if (argument == option && i + 1 < arguments.size())
            named = arguments.at(++i);
        else if (argument.startsWith(withValue))
            named = argument.mid(withValue.size());
        else
            rest.append(argument);
    }
    rest += arguments.mid(i);
    arguments = rest;

    // Without the option: the folder the tool stands in, or for an installed tool the writable
    // program folder (ProgramHome).
    const QString folder =
        ProgramHome::Choose(named ? QDir(*named).absolutePath() : QString(), QCoreApplication::applicationDirPath());
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString PrepareProgramFolder(const QString &programFolder)
{
    return ProgramHome::PrepareIfInstalled(QCoreApplication::applicationDirPath(), programFolder);
}

} // namespace ToolOptions
