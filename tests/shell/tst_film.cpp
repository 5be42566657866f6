// Films in the question area: the module loaded with the first film, MP4 (H.264) and WMV
// played once and held on their last frame, and every film that cannot be played shown as the
// placeholder with its end reported at once. The films are made here with ffmpeg.
#include "FilmView.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A film of one second red, then one second blue, so that the first and the last frame differ.
bool MakeFilm(const QString &file, const QStringList &codec)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return false;
    QStringList args{QStringLiteral("-v"),
                     QStringLiteral("error"),
                     QStringLiteral("-y"),
                     QStringLiteral("-f"),
                     QStringLiteral("lavfi"),
                     QStringLiteral("-i"),
                     QStringLiteral("color=c=red:s=160x90:r=10:d=1"),
                     QStringLiteral("-f"),
                     QStringLiteral("lavfi"),
                     QStringLiteral("-i"),
                     QStringLiteral("color=c=blue:s=160x90:r=10:d=1"),
                     QStringLiteral("-filter_complex"),
                     QStringLiteral("[0:v][1:v]concat=n=2:v=1[v]"),
                     QStringLiteral("-map"),
                     QStringLiteral("[v]")};
    args << codec << file;
    return QProcess::execute(ffmpeg, args) == 0;
}

QByteArray Head(const QString &file, qint64 bytes)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.read(bytes) : QByteArray();
}

bool Write(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool MultimediaLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

bool Reddish(const QImage &image)
{
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
    return c.red() > 180 && c.blue() < 80;
}

bool Bluish(const QImage &image)
{
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
    return c.blue() > 180 && c.red() < 80;
}

QLabel *Placeholder(const FilmView &view)
{
    return view.findChild<QLabel *>();
}

} // namespace

class TestFilm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void multimediaComesWithTheFirstFilm();
    void playsOnceAndHoldsTheLastFrame_data();
    void playsOnceAndHoldsTheLastFrame();
    void cannotPlay_data();
    void cannotPlay();
    void cutOffFilmEndsOnItsLastFrame();
    void withoutTheModuleEveryFilmIsAPlaceholder();
    void loadingAnotherFilmDropsTheEndOfTheOneBefore();

private:
    QTemporaryDir m_dir;
    QString m_modules;
    QString File(const QString &name) const { return m_dir.filePath(name); }
};

void TestFilm::initTestCase()
{
    m_modules = qEnvironmentVariable("VIALTO_PROGRAM_DIR");
    QVERIFY2(MakeFilm(File(QStringLiteral("film.mp4")),
                      {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-pix_fmt"),
                       QStringLiteral("yuv420p")}),
             "ffmpeg with libx264 is needed (scripts/packages.txt)");
    QVERIFY(MakeFilm(File(QStringLiteral("film.wmv")), {QStringLiteral("-c:v"), QStringLiteral("wmv2")}));
    // Index first, so that the half of it that is left still plays as far as it goes.
    QVERIFY(
        QProcess::execute(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                          {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                           QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=s=320x180:r=15:d=4"),
                           QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-pix_fmt"),
                           QStringLiteral("yuv420p"), QStringLiteral("-movflags"), QStringLiteral("+faststart"),
                           File(QStringLiteral("indexed.mp4"))})
        == 0);
    const QByteArray indexed = Head(File(QStringLiteral("indexed.mp4")), 1 << 20);
    QVERIFY(Write(File(QStringLiteral("cut-off.mp4")), indexed.left(indexed.size() / 2)));
    // Index last (ffmpeg's default): without the end of the file there is no film at all.
    QVERIFY(Write(File(QStringLiteral("truncated.mp4")), Head(File(QStringLiteral("film.mp4")), 2000)));
    QVERIFY(Write(File(QStringLiteral("text.mp4")), "To nie jest film.\n"));
    QVERIFY(Write(File(QStringLiteral("empty.wmv")), QByteArray()));
    QVERIFY(Write(File(QStringLiteral("noise.wmv")), QByteArray(64 * 1024, '\x5a')));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.mp4")));
}

void TestFilm::multimediaComesWithTheFirstFilm()
{
    // This test links the shell only: Qt Multimedia can come from the film module alone.
    FilmView view(m_modules);
    view.Load(QString());
    QVERIFY(!MultimediaLoaded());
    QSignalSpy finished(&view, &FilmView::Finished);
    view.Load(File(QStringLiteral("film.mp4")));
    QVERIFY(MultimediaLoaded());
    view.Play();
    QVERIFY(finished.wait(6000));
}

void TestFilm::playsOnceAndHoldsTheLastFrame_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("MP4, H.264") << QStringLiteral("film.mp4");
    QTest::newRow("WMV") << QStringLiteral("film.wmv");
}

void TestFilm::playsOnceAndHoldsTheLastFrame()
{
    QFETCH(QString, name);
    FilmView view(m_modules);
    view.resize(320, 180);
    view.show();
    QSignalSpy first(&view, &FilmView::FirstFrameShown);
    QSignalSpy finished(&view, &FilmView::Finished);
    QImage firstFrame;
    connect(&view, &FilmView::FirstFrameShown, this, [&] { firstFrame = view.Frame(); });

    view.Load(File(name));
    QVERIFY(!view.Failed());
    QVERIFY(!Placeholder(view)->isVisible());
    QTest::qWait(300);
    QCOMPARE(first.count(), 0); // nothing plays before Play
    view.Play();
    QVERIFY(view.IsPlaying());
    QVERIFY(first.wait(3000));
    QVERIFY2(Reddish(firstFrame), "the first frame is the film's first");
    QVERIFY(finished.wait(6000));
    QVERIFY(!view.IsPlaying());
    QVERIFY(!view.Failed());
    QTest::qWait(300);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(first.count(), 1);
    QVERIFY2(Bluish(view.Frame()), "the view holds the film's last frame");
    QCOMPARE(view.Frame().size(), QSize(160, 90));

    // Played again from its start.
    view.Play();
    QVERIFY(first.wait(3000));
    QVERIFY(Reddish(firstFrame));
    QVERIFY(finished.wait(6000));
}

void TestFilm::cannotPlay_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << QStringLiteral("missing.mp4");
    QTest::newRow("truncated, no index") << QStringLiteral("truncated.mp4");
    QTest::newRow("text named .mp4") << QStringLiteral("text.mp4");
    QTest::newRow("empty .wmv") << QStringLiteral("empty.wmv");
    QTest::newRow("noise named .wmv") << QStringLiteral("noise.wmv");
    QTest::newRow("folder") << QStringLiteral("folder.mp4");
}

void TestFilm::cannotPlay()
{
    QFETCH(QString, name);
    FilmView view(m_modules);
    view.resize(320, 180);
    view.show();
    QSignalSpy first(&view, &FilmView::FirstFrameShown);
    QSignalSpy finished(&view, &FilmView::Finished);

    view.Load(File(name));
    view.Play();
    // Promptly: well before the view's own time-out for a silent back end.
    QVERIFY(finished.wait(FilmView::FirstFrameTimeoutMs - 1000));
    QVERIFY(view.Failed());
    QVERIFY(!view.IsPlaying());
    QVERIFY(Placeholder(view)->isVisible());
    QCOMPARE(Placeholder(view)->text(), QStringLiteral("Nie można odtworzyć filmu."));
    QTest::qWait(200);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(first.count(), 0);

    // Played again (a review), it ends again at once.
    view.Play();
    QVERIFY(finished.wait(1000));

    // The next question's film starts clean.
    view.Load(File(QStringLiteral("film.mp4")));
    QVERIFY(!view.Failed());
    QVERIFY(!Placeholder(view)->isVisible());
}

void TestFilm::cutOffFilmEndsOnItsLastFrame()
{
    FilmView view(m_modules);
    view.show();
    QSignalSpy first(&view, &FilmView::FirstFrameShown);
    QSignalSpy finished(&view, &FilmView::Finished);
    view.Load(File(QStringLiteral("cut-off.mp4")));
    view.Play();
    QVERIFY(finished.wait(FilmView::FirstFrameTimeoutMs + FilmView::StallTimeoutMs));
    QCOMPARE(first.count(), 1);
    QVERIFY(!view.Failed());
    QVERIFY(!view.Frame().isNull());
    QTest::qWait(200);
    QCOMPARE(finished.count(), 1);
}

void TestFilm::withoutTheModuleEveryFilmIsAPlaceholder()
{
    QTemporaryDir noModules;
    FilmView view(noModules.path());
    QSignalSpy finished(&view, &FilmView::Finished);
    view.Load(File(QStringLiteral("film.mp4")));
    QVERIFY(view.Failed());
    view.Play();
    QVERIFY(finished.wait(1000));

    // An empty path clears the view and plays nothing.
    view.Load(QString());
    QVERIFY(!view.Failed());
    QVERIFY(!Placeholder(view)->isVisible());
    view.Play();
    QTest::qWait(100);
    QCOMPARE(finished.count(), 1);
}

void TestFilm::loadingAnotherFilmDropsTheEndOfTheOneBefore()
{
    FilmView view(m_modules);
    QSignalSpy finished(&view, &FilmView::Finished);
    view.Load(File(QStringLiteral("missing.mp4")));
    view.Play();                                 // its end is due at the next turn of the event loop...
    view.Load(File(QStringLiteral("film.mp4"))); // ...but the next question came first
    QTest::qWait(300);
    QCOMPARE(finished.count(), 0);
    QVERIFY(!view.Failed());
}

QTEST_MAIN(TestFilm)
#include "tst_film.moc"
