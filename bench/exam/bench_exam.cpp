// The exam screen on the delivered program folder (bank, sets, img.db), offscreen:
//   opening: START on the exam start screen until the screen is painted: the bank parsed from
//            the resource, the settings read, a set drawn and loaded, question 1 with its picture
//            unpacked and decoded, the grid shown, the clock started, and the first paint;
//   moving:  "Dalej" and "Wstecz" through the set, each until the screen is painted: the texts,
//            the picture, the marks and two grid buttons.
// Each is printed in milliseconds beside the 16.7 ms of a frame at 60 Hz.
//
//   bench_exam [repetitions]      (default 15; QT_QPA_PLATFORM defaults to offscreen)
#include "MainFormServices.h"
#include "ProgramEntry.h"
#include "TEgzaminForm.h"
#include "TEgzaminIntroForm.h"
#include "TMainForm.h"

#include <InstallationSettings.h>
#include <TEncryptedArchive.h>

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double FrameMs = 1000.0 / 60.0;

void Report(const char *what, std::vector<double> samples, double goalFrames)
{
    std::sort(samples.begin(), samples.end());
    const double median = samples[samples.size() / 2];
    std::printf("%-8s median %7.2f ms  (min %6.2f, max %6.2f, %zu samples)  = %.2f frame  (goal %.2f frame or less)\n",
                what, median, samples.front(), samples.back(), samples.size(), median / FrameMs, goalFrames);
}

void FreeReleasedScreens()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QString folder = QStringLiteral(VIALTO_PROGRAM_FOLDER);

    MainFormServices services = ProgramServices();
    services.openDatabase = nullptr; // the end of the exam is not measured
    services.openKeypad = nullptr;
    Station station(folder, InstallationSettings::Read(InstallationSettings::FileFor(folder)));
    TMainForm main(station, services);
    main.setAttribute(Qt::WA_DontShowOnScreen);
    main.show();
    if (main.Archive().Files().empty()) {
        std::fprintf(stderr, "no pictures in %simg.db\n", qPrintable(folder));
        return 2;
    }
    main.GetStation().State().category = Category::FromIndex(2);

    std::vector<double> opening;
    std::vector<double> moving;
    for (int r = 0; r < repetitions + 1; ++r) {
        main.OpenForm(ScreenId::ExamStart);
        auto *intro = qobject_cast<TEgzaminIntroForm *>(main.CurrentScreen());
        intro->repaint();
        QElapsedTimer timer;
        timer.start();
        intro->StartButtonClick();
        auto *exam = qobject_cast<TEgzaminForm *>(main.CurrentScreen());
        exam->repaint();
        const double openMs = timer.nsecsElapsed() / 1e6;
        if (r > 0) // the first run warms the caches of the file system and the fonts
            opening.push_back(openMs);
        FreeReleasedScreens();

        const int count = exam->Session().SetLength();
        for (int step = 1; step < 2 * count - 1; ++step) {
            timer.restart();
            if (step < count)
                exam->NextButtonClick();
            else
                exam->PrevButtonClick();
            exam->repaint();
            if (r > 0)
                moving.push_back(timer.nsecsElapsed() / 1e6);
        }
        exam->Close();
        FreeReleasedScreens();
    }
    std::printf("exam screen, %s platform, %d repetitions, %d pictures in img.db\n",
                qPrintable(QGuiApplication::platformName()), repetitions, int(main.Archive().Files().size()));
    Report("opening", opening, 0.5);
    Report("moving", moving, 0.25);
    return 0;
}
