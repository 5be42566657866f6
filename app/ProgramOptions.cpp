#include "ProgramOptions.h"

namespace {

QString WithTrailingSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

ProgramOptions ProgramOptions::Parse(const QStringList &arguments, const QString &applicationFolder)
{
    ProgramOptions options;
    QString folder = qEnvironmentVariable("VIALTO_PROGRAM_FOLDER");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--program-folder") && i + 1 < arguments.size())
            folder = arguments.at(++i);
        else if (argument.startsWith(QLatin1String("--program-folder=")))
            folder = argument.mid(argument.indexOf(QLatin1Char('=')) + 1);
        else if (argument == QLatin1String("--quit-on-first-paint"))
            options.quitOnFirstPaint = true;
    }
    options.programFolder = WithTrailingSeparator(folder.isEmpty() ? applicationFolder : folder);
    return options;
}
