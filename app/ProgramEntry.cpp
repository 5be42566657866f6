#include "ProgramEntry.h"

#include "DisplayScale.h"
#include "EndOnSignal.h"
#include "FilmDecoderLoader.h"
#include "Fonts.h"
#include "PrintmillReportPrinter.h"
#include "ProcessFormats.h"
#include "ProgramInput.h"
#include "ProgramOptions.h"
#include "ScreenCatalogue.h"
#include "ScreenDump.h"
#include "SoundPlayer.h"
#include "Station.h"
#include "TMainForm.h"
#include "TSplashScreenForm.h"

#include <ArchiveTempDir.h>
#include <Database.h>
#include <InstallationSettings.h>
#include <ProgramHome.h>
#include <SchemaUpgrade.h>
#include <TEncryptedArchive.h>

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

// Ends the run once the watched widget has been painted for the first time: the end point
// of the start-up measurement.
class QuitAfterFirstPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return false;
    }
};

} // namespace

bool ScaleDisplay(const QString &setting)
{
    // A factor given in the environment wins over the settings.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return false;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double factor = DisplayScale::Of(setting, screen ? screen->availableGeometry().size() : QSize());
    if (factor == 1.0)
        return false;
    qputenv("QT_SCALE_FACTOR", DisplayScale::EnvironmentValue(factor));
    return true;
}

MainFormServices ProgramServices()
{
    MainFormServices services;
    const auto catalogue = std::make_shared<const ScreenCatalogue>(ScreenCatalogue::Program());
    services.createScreen = [catalogue](ScreenId id, QWidget *panel, Station &station) {
        return catalogue->Create(id, panel, station);
    };
    services.hasScreen = [catalogue](ScreenId id) { return catalogue->Has(id); };
    services.openArchive = [](TMainForm &main) {
        // The private temporary folders of copies of the program that were killed.
        ArchiveTempDir::RemoveLeftovers(main.Settings().archiveTempFolder);
        main.Archive().Open(main.ProgramFolder() + QStringLiteral("img.db"));
    };
    services.openDatabase = [](TMainForm &main) {
        if (!main.DB().Open())
            return false;
        // A database of an earlier version is brought up to this one in place on the first
        // start. Where that cannot be done (a role without the right to change tables) the
        // station works on it as it is: results keep their sheets without the new columns.
        MainDB &connection = main.DB().Connection();
        if (SchemaUpgrade::Missing(connection.Connection())) {
            QStringList applied;
            QString error;
            if (!SchemaUpgrade::Apply(connection, &applied, &error))
                fprintf(stderr, "vialto: the database was not upgraded: %s\n", qUtf8Printable(error));
        }
        return true;
    };
    services.selectUser = [](TMainForm &main, int userId) {
        // No such row (or a closed table): the table stays where it was, without a word.
        main.DB().UzytkownicyTable().Locate(QStringLiteral("id"), userId);
    };
    services.userExists = [](TMainForm &main, int userId) {
        StoreTable &users = main.DB().UzytkownicyTable();
        return !users.IsOpen() || users.Locate(QStringLiteral("id"), userId);
    };
    // The key router and the keypad port belong to a run: RunProgram wires them
    // (ProgramInput); without them keys are not routed and the keypad stays inactive.
    return services;
}

int RunProgram(int argc, char **argv)
{
    ProcessFormats::Apply();
    // Before the first sound or film: Qt Multimedia reads its back end once.
    FilmDecoderLoader::ChooseMediaBackend();
    auto application = std::make_unique<QApplication>(argc, argv);
    // No display name: the system would add it to every window's title.
    QApplication::setApplicationName(QStringLiteral("Vialto"));

    const ProgramOptions options = ProgramOptions::Parse(QApplication::arguments(), QApplication::applicationDirPath());
    // An installed program works in a writable folder of its own, made or brought up to date
    // here from the installed one.
    const QString homeProblem =
        ProgramHome::PrepareIfInstalled(QApplication::applicationDirPath(), options.programFolder);
    if (!homeProblem.isEmpty()) {
        fprintf(stderr, "vialto: %s\n", qUtf8Printable(homeProblem));
        QMessageBox::critical(nullptr, TMainForm::Title(), homeProblem);
        return 1;
    }
    InstallationSettings settings = InstallationSettings::Read(InstallationSettings::FileFor(options.programFolder));
    if (ScaleDisplay(settings.displayScale)) {
        // Only an application made after the factor is set draws at it; nothing has been
        // shown yet.
        application.reset();
        application = std::make_unique<QApplication>(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Vialto"));
    }
    Fonts::Load(options.programFolder + QStringLiteral("fonts/"));

    // The exam's result sounds and printout.
    DesktopSound sounds(QApplication::applicationDirPath());
    PrintmillReportPrinter printer(QApplication::applicationDirPath());

    auto splash = std::make_unique<TSplashScreenForm>();
    splash->show();
    QApplication::processEvents();

    ProgramInput input;
    MainFormServices services = ProgramServices();
    input.Wire(services);
    Station::Services devices;
    devices.sound = &sounds;
    devices.printer = &printer;
    devices.openUrl = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    Station station(options.programFolder, std::move(settings), std::move(devices));
    TMainForm mainForm(station, std::move(services));
    QApplication::processEvents();
    const EndOnSignal endOnSignal(mainForm);
    std::unique_ptr<ScreenDumpOnSignal> dumpOnSignal;
    if (!options.signalDumpFile.isEmpty())
        dumpOnSignal = std::make_unique<ScreenDumpOnSignal>(mainForm, options.signalDumpFile);

    // The splash stays about one second more, so that it can be read (not when the run only
    // measures the way to the first paint of the main menu).
    for (int step = 1; step <= 10 && !options.quitOnFirstPaint; ++step) {
        splash->PG()->setValue(step);
        QApplication::processEvents();
        QThread::msleep(100);
    }
    splash.reset();

    QuitAfterFirstPaint firstPaint;
    if (options.quitOnFirstPaint && mainForm.CurrentScreen())
        mainForm.CurrentScreen()->installEventFilter(&firstPaint);

    mainForm.show();
    mainForm.FormActivate();
    const int exitCode = QApplication::exec();
    if (!options.screenDumpFile.isEmpty())
        ScreenDump::WriteScreen(mainForm.CurrentScreen(), options.screenDumpFile);
    return exitCode;
}
