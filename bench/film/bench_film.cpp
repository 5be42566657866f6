// Films of today's exam form: the first frame on the screen after Play (the film loaded when
// its question came, as the exam screen does), and the memory of the process after ten films
// played against after one, each in a view of its own as the questions come and go.
// Plays the delivered films of the build's program folder.
#include "FilmView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

long ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// Waits for a signal of the view, at most timeoutMs; false on the time-out.
template <typename Signal>
bool Wait(FilmView &view, Signal signal, int timeoutMs)
{
    QEventLoop loop;
    bool came = false;
    QObject::connect(&view, signal, &loop, [&] {
        came = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return came;
}

void Settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// One film from its question's coming to its end; the time from Play to the first frame.
double PlayOne(const QString &file)
{
    auto view = std::make_unique<FilmView>(QStringLiteral(VIALTO_PROGRAM_DIR));
    view->resize(640, 360);
    view->show();
    view->Load(file);
    Settle(300); // the question's reading time, much shortened
    QElapsedTimer timer;
    timer.start();
    view->Play();
    if (!Wait(*view, &FilmView::FirstFrameShown, 5000)) {
        std::fprintf(stderr, "bench_film: no first frame of %s\n", qPrintable(file));
        std::exit(2);
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    if (!Wait(*view, &FilmView::Finished, 15000)) {
        std::fprintf(stderr, "bench_film: %s did not end\n", qPrintable(file));
        std::exit(2);
    }
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QDir media(QStringLiteral(VIALTO_PROGRAM_DIR "Dane/Egzamin32/media"));
    const QStringList films = media.entryList({QStringLiteral("*.mp4")}, QDir::Files, QDir::Name);
    if (films.size() < 10) {
        std::fprintf(stderr, "bench_film: fewer than ten films in %s\n", qPrintable(media.path()));
        return 2;
    }
    std::vector<double> firstFrames;
    firstFrames.push_back(PlayOne(media.filePath(films.at(0))));
    Settle(200);
    const long afterOne = ResidentKiB();
    for (int i = 1; i <= 10; ++i)
        firstFrames.push_back(PlayOne(media.filePath(films.at(i % films.size()))));
    Settle(200);
    const long afterEleven = ResidentKiB();

    // The very first film also loads the module and the decoders: told apart.
    const double coldMs = firstFrames.front();
    std::vector<double> warm(firstFrames.begin() + 1, firstFrames.end());
    std::sort(warm.begin(), warm.end());
    std::printf("first frame after Play, first film (module loaded)  %.1f ms\n", coldMs);
    std::printf("first frame after Play  median %.1f ms  max %.1f ms  (%zu films)\n", warm[warm.size() / 2],
                warm.back(), warm.size());
    std::printf("memory after one film  %ld KiB\n", afterOne);
    std::printf("memory after ten more films  %ld KiB\n", afterEleven);
    return 0;
}
