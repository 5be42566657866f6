// vialto-admin [--program-folder DIR] COMMAND ...
// The school's tool for its learners, organised exams and results; "vialto-admin --help"
// lists the commands, "vialto-admin COMMAND --help" explains one.

#include "AdminCommand.h"

#include <Clock.h>
#include <ToolOptions.h>

#include <QGuiApplication>
#include <QTextStream>

#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Qt's own notes about the desktop session (the tool may run without one, from a script or
// over ssh) are no business of the school's; everything else is passed on.
QtMessageHandler g_standardHandler = nullptr;

void QuietAboutTheSession(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg && message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    if (g_standardHandler)
        g_standardHandler(type, context, message);
}

} // namespace

int main(int argc, char *argv[])
{
    // Only the export of result sheets and the test page lay out pages, which needs fonts and
    // so a (window-less) graphical application; every other command stays a plain console
    // program.
    bool laysOutPages = false;
    for (int i = 1; i + 1 < argc; ++i)
        laysOutPages = laysOutPages || (qstrcmp(argv[i], "results") == 0 && qstrcmp(argv[i + 1], "export") == 0)
            || (qstrcmp(argv[i], "print") == 0 && qstrcmp(argv[i + 1], "test") == 0);
    g_standardHandler = qInstallMessageHandler(QuietAboutTheSession);
    std::unique_ptr<QCoreApplication> app;
    if (laysOutPages) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("vialto-admin"));
#ifdef Q_OS_WIN
    SetConsoleOutputCP(CP_UTF8);
#endif

    QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString programFolder = ToolOptions::TakeProgramFolder(arguments);
    // Setting up the room's server works on the server alone, as its administrator (sudo -u
    // postgres), who need not be a member of the group that shares the program folder.
    const bool needsFolder = arguments.mid(0, 2) != QStringList{QStringLiteral("room"), QStringLiteral("setup")};
    if (const QString problem = needsFolder ? ToolOptions::PrepareProgramFolder(programFolder) : QString();
        !problem.isEmpty()) {
        QTextStream(stderr) << "vialto-admin: " << problem << '\n';
        return 1;
    }
    // "--help" or "-h" before the command asks for the tool's own help, whatever follows.
    if (!arguments.isEmpty()
        && (arguments.first() == QLatin1String("--help") || arguments.first() == QLatin1String("-h")))
        arguments = QStringList{QStringLiteral("--help")};
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    return AdminCommand(programFolder, out, err, Clock::System()).Run(arguments);
}
