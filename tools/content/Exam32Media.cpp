#include "Exam32Media.h"

#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

namespace Exam32Media {

namespace {

constexpr int ProgramTimeoutMs = 60000;

struct Ran
{
    bool started = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Ran Run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    Ran ran;
    ran.started = process.waitForStarted();
    if (!ran.started)
        return ran;
    if (!process.waitForFinished(ProgramTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        ran.err = "timed out";
        return ran;
    }
    ran.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    ran.out = process.readAllStandardOutput();
    ran.err = process.readAllStandardError();
    return ran;
}

} // namespace

QString Probe(const QString &path, bool film)
{
    if (!film) {
        QImageReader reader(path);
        const QImage image = reader.read();
        return image.isNull() ? QStringLiteral("the picture does not decode (%1)").arg(reader.errorString())
                              : QString();
    }
    // Every frame decoded and counted: a cut-off or damaged film shows its errors here.
    const Ran ran = Run(QStringLiteral("ffprobe"),
                        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                         QStringLiteral("v:0"), QStringLiteral("-count_frames"), QStringLiteral("-show_entries"),
                         QStringLiteral("stream=codec_name,nb_read_frames"), QStringLiteral("-of"),
                         QStringLiteral("default=noprint_wrappers=1"), path});
    if (!ran.started)
        return QStringLiteral("ffprobe (package ffmpeg) is not installed, the film cannot be probed");
    const QString err = QString::fromUtf8(ran.err).trimmed();
    if (ran.exitCode != 0 || !err.isEmpty())
        return QStringLiteral("the film does not decode (%1)").arg(err.section(QLatin1Char('\n'), 0, 0));
    const QString out = QString::fromUtf8(ran.out);
    const qsizetype at = out.indexOf(QLatin1String("nb_read_frames="));
    const int frames = at < 0 ? 0 : out.mid(at + 15).section(QLatin1Char('\n'), 0, 0).toInt();
    return frames > 0 ? QString() : QStringLiteral("the film has no video frames");
}

QImage FilmFrame(const QString &path, bool last)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QString frame = dir.filePath(QStringLiteral("frame.png"));
    QStringList args{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")};
    // The last frame: read the last second and keep overwriting one picture.
    if (last)
        args << QStringLiteral("-sseof") << QStringLiteral("-1");
    args << QStringLiteral("-i") << path;
    if (last)
        args << QStringLiteral("-update") << QStringLiteral("1");
    else
        args << QStringLiteral("-frames:v") << QStringLiteral("1");
    args << frame;
    const Ran ran = Run(QStringLiteral("ffmpeg"), args);
    if (ran.exitCode != 0)
        return {};
    return QImage(frame);
}

double FilmSeconds(const QString &path)
{
    const Ran ran = Run(QStringLiteral("ffprobe"),
                        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                         QStringLiteral("format=duration"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), path});
    return ran.exitCode == 0 ? QString::fromUtf8(ran.out).trimmed().toDouble() : 0.0;
}

} // namespace Exam32Media
