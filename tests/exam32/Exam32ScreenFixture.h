#pragma once

// A program folder of the test's own with a small bank of today's exam form (20 basic and 12
// specialist questions in the form's distribution, a picture, a film and translations), a
// main window on it with the program's screens, a clock that stands still until moved and
// seeded chance.
#include "MainFormFixture.h"

#include "ScreenHost.h"
#include "TMenuForm.h"

#include <Clock.h>

#include <QDir>
#include <QFile>
#include <QImage>

namespace Exam32ScreenTest {

// The points of a question of the test bank by its number: basic 1-20 (answer T when odd,
// N when even), specialist 101-112 (answer A, B, C in turn), weights as the form draws them.
inline int PointsOf(int number)
{
    const int i = number > 100 ? number - 101 : number - 1;
    if (number > 100)
        return i < 6 ? 3 : i < 10 ? 2 : 1;
    return i < 10 ? 3 : i < 16 ? 2 : 1;
}

inline QChar RightAnswer(int number)
{
    if (number > 100)
        return QChar(u'A' + (number - 101) % 3);
    return number % 2 ? QLatin1Char('T') : QLatin1Char('N');
}

// The bank text: question 1 has a 320 x 240 picture and a Ukrainian translation, question 2
// a film, question 101 a picture, a legal basis and a Ukrainian text without its answers.
inline QByteArray BankText(int basic = 20, int specialist = 12)
{
    QString text = QStringLiteral("format=vialto-exam32\nversion=1\nsource=own32\ntitle=Bank testowy\n\n");
    for (int n = 1; n <= basic; ++n) {
        text += QStringLiteral("number=%1\nkind=basic\ntext=Czy wolno tu jechać %1?\nanswer=%2\npoints=%3\n")
                    .arg(n)
                    .arg(RightAnswer(n))
                    .arg(PointsOf(n));
        if (n == 1)
            text += QStringLiteral("media=p1.png\ntext.uk=Чи можна тут їхати 1?\n");
        if (n == 2)
            text += QStringLiteral("media=f2.mp4\n");
        text += QLatin1Char('\n');
    }
    for (int n = 101; n < 101 + specialist; ++n) {
        text += QStringLiteral("number=%1\nkind=specialist\ntext=Co robisz %1?\na=Hamuję %1.\nb=Skręcam %1.\nc=Jadę %1."
                               "\nanswer=%2\npoints=%3\n")
                    .arg(n)
                    .arg(RightAnswer(n))
                    .arg(PointsOf(n));
        if (n == 101)
            text += QStringLiteral("media=s101.jpg\nbasis=Ustawa: art. 25 ust. 1\ntext.uk=Що ви робите 101?\n");
        text += QLatin1Char('\n');
    }
    return text.toUtf8();
}

inline void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

inline void WritePicture(const QString &path, QSize size, QColor colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    if (!picture.save(path))
        qFatal("cannot write %s", qPrintable(path));
}

struct Fixture
{
    ManualClock clock{QDateTime(QDate(2026, 3, 5), QTime(9, 0, 0))};
    std::unique_ptr<RandomSource> random = RandomSource::Seeded(32);
    MainFormFixture app;
    QString folder;

    explicit Fixture(const QByteArray &bank = BankText())
        : app({}, {}, Devices())
        , folder(app.main->ProgramFolder())
    {
        const QString bankFolder = folder + QStringLiteral("Dane/Egzamin32/");
        WriteFile(bankFolder + QStringLiteral("pytania.txt"), bank);
        WritePicture(bankFolder + QStringLiteral("media/p1.png"), {320, 240}, Qt::darkGreen);
        WritePicture(bankFolder + QStringLiteral("media/s101.jpg"), {640, 360}, Qt::darkBlue);
        WriteFile(bankFolder + QStringLiteral("media/f2.mp4"), QByteArrayLiteral("not a film"));
        // The delivered sheet of the form, so that the end of an exam keeps it without a word
        // (no organised exam, no export folder: the sheet goes to Kopia).
        const QString sheet = QStringLiteral("Dane/Wydruki/B32.html");
        QDir().mkpath(QFileInfo(folder + sheet).absolutePath());
        QFile::copy(qEnvironmentVariable("VIALTO_PROGRAM_DIR") + sheet, folder + sheet);
    }

    Station::Services Devices()
    {
        Station::Services devices;
        devices.clock = &clock;
        devices.random = random.get();
        return devices;
    }

    template <class Screen>
    Screen *Current()
    {
        return qobject_cast<Screen *>(app.main->CurrentScreen());
    }
};

} // namespace Exam32ScreenTest
