// Times what a learner waits for on the exam screen of today's exam form: "Następne pytanie"
// to the next question shown with its 640 x 360 picture and painted, against the 16.7 ms of one
// frame at 60 Hz (the goal: within a quarter of a frame). The picture of the question to come
// is decoded while the current one is read, as on the real screen: the event loop runs
// between two moves. On a bank of 32 pictured questions made here. Prints milliseconds and the
// ratio; not run by CI.
#include "Exam32MediaView.h"
#include "ProgramEntry.h"
#include "TEgzamin32Form.h"
#include "TMainForm.h"

#include <Exam32Bank.h>
#include <Exam32Draw.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;
constexpr double FrameMs = 1000.0 / 60.0;

// A photograph-like picture (a gradient and shapes: JPEG has work to do).
bool WritePicture(const QString &file, int seed)
{
    QImage picture(640, 360, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, 360);
    sky.setColorAt(0, QColor(120 + seed % 100, 170, 230));
    sky.setColorAt(1, QColor(60, 120 + seed % 80, 50));
    painter.fillRect(picture.rect(), sky);
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor((seed * 37 + i * 53) % 256, (i * 91) % 256, (seed + i * 17) % 256));
        painter.drawEllipse(QPoint((i * 73 + seed * 11) % 640, (i * 41) % 360), 10 + i % 30, 8 + i % 20);
    }
    painter.end();
    return picture.save(file, "JPG", 85);
}

bool MakeBank(const QString &folder)
{
    const QString bank = folder + QStringLiteral("Dane/Egzamin32/");
    if (!QDir().mkpath(bank + QStringLiteral("media")))
        return false;
    QString text = QStringLiteral("format=vialto-exam32\nversion=1\nsource=own32\n\n");
    for (int n = 1; n <= 32; ++n) {
        const bool basic = n <= 20;
        const int i = basic ? n - 1 : n - 21;
        const int points = basic ? (i < 10 ? 3 : i < 16 ? 2 : 1) : (i < 6 ? 3 : i < 10 ? 2 : 1);
        text += QStringLiteral("number=%1\nkind=%2\ntext=Pytanie %1: czy w tej sytuacji wolno ci wyprzedzać pojazd "
                               "jadący przed tobą?\n")
                    .arg(n)
                    .arg(basic ? "basic" : "specialist");
        if (!basic)
            text += QStringLiteral("a=Tak, zawsze.\nb=Nie.\nc=Tylko poza obszarem zabudowanym.\n");
        text += QStringLiteral("answer=%1\npoints=%2\nmedia=%3.jpg\n\n").arg(basic ? "T" : "B").arg(points).arg(n);
        if (!WritePicture(bank + QStringLiteral("media/%1.jpg").arg(n), n))
            return false;
    }
    QFile file(bank + QStringLiteral("pytania.txt"));
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int exams = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10;
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    if (!MakeBank(folder)) {
        std::fprintf(stderr, "cannot make the bank\n");
        return 1;
    }
    auto bank = std::make_shared<const Exam32Bank>(Exam32Bank::ReadFolder(folder + QStringLiteral("Dane/Egzamin32/")));

    MainFormServices services = ProgramServices();
    services.openKeypad = nullptr;
    services.openDatabase = nullptr;
    services.openArchive = nullptr;
    services.selectUser = nullptr;
    services.userExists = nullptr;
    Station station(folder, InstallationSettings());
    TMainForm main(station, services);
    main.resize(1280, 1024);
    main.show();
    QApplication::processEvents();

    std::vector<double> times;
    for (int e = 0; e < exams; ++e) {
        Exam32DrawnSet drawn = Exam32Draw::Draw(*bank, QStringLiteral("B"), station.Random());
        if (!drawn.IsDrawn()) {
            std::fprintf(stderr, "%s\n", qPrintable(drawn.refusal));
            return 1;
        }
        auto *exam = qobject_cast<TEgzamin32Form *>(main.OpenForm(ScreenId::Exam32));
        if (!exam)
            return 1;
        exam->StartExam(bank, std::move(drawn.questions), QStringLiteral("pl"));
        for (int q = 1; q < 32; ++q) {
            // The learner reads the question: the event loop runs (the next picture decodes).
            QApplication::processEvents();
            const auto start = Steady::now();
            exam->NextClick();
            exam->repaint();
            times.push_back(std::chrono::duration<double, std::milli>(Steady::now() - start).count());
            if (exam->Media().Shown().isNull())
                return 1; // the picture was not shown
        }
        exam->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("frame at 60 Hz: %.1f ms; goal: within a quarter of a frame (ratio 0.25)\n", FrameMs);
    std::printf("%-40s median %6.2f ms (%.2f .. %.2f)   ratio to a frame %.2f\n", "next question with its picture",
                median, times.front(), times.back(), median / FrameMs);
    return 0;
}
