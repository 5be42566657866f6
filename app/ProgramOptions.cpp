#include "ProgramOptions.h"

#include <ProgramHome.h>

#include <QCommandLineParser>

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
    QCommandLineParser parser;
    const QCommandLineOption folderOption(QStringLiteral("program-folder"), {}, QStringLiteral("DIR"));
    const QCommandLineOption quitOption(QStringLiteral("quit-on-first-paint"));
    const QCommandLineOption dumpOption(QStringLiteral("dump-screen-on-exit"), {}, QStringLiteral("FILE"));
    const QCommandLineOption signalDumpOption(QStringLiteral("dump-screen-on-signal"), {}, QStringLiteral("FILE"));
    parser.addOptions({folderOption, quitOption, dumpOption, signalDumpOption});
    // Options the program does not know are left alone: a person starting it with one still
    // gets the program.
    parser.parse(arguments);

    ProgramOptions options;
    QString folder = qEnvironmentVariable("VIALTO_PROGRAM_FOLDER");
    if (parser.isSet(folderOption))
        folder = parser.value(folderOption);
    options.quitOnFirstPaint = parser.isSet(quitOption);
    options.screenDumpFile = parser.value(dumpOption);
    options.signalDumpFile = parser.value(signalDumpOption);
    options.programFolder = WithTrailingSeparator(ProgramHome::Choose(folder, applicationFolder));
    return options;
}
