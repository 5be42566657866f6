// The check and the review sheet of the bank of today's exam form: counts by kind and weight
// with the shortfall named, right answers, the TAK/NIE balance, media present and readable
// (films probed with ffprobe, made here with ffmpeg), and films reviewed by their first and
// last frames.
#include "Exam32Bank.h"
#include "Exam32Check.h"
#include "Exam32Media.h"
#include "Exam32Review.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {

// A bank with basic questions of weights 3/2/1 in the counts given (keys alternating from T)
// and specialist ones likewise (keys A, B, C in turn).
QByteArray BankText(const QList<int> &basicPerWeight, const QList<int> &specialistPerWeight)
{
    QByteArray text = "format=vialto-exam32\nversion=1\nsource=own32\n\n";
    int number = 1001;
    for (int w = 0; w < 3; ++w) {
        for (int i = 0; i < basicPerWeight.at(w); ++i, ++number)
            text += QString("number=%1\nkind=basic\ntext=P?\nanswer=%2\npoints=%3\n\n")
                        .arg(number)
                        .arg(number % 2 ? 'T' : 'N')
                        .arg(3 - w)
                        .toUtf8();
        for (int i = 0; i < specialistPerWeight.at(w); ++i, ++number)
            text += QString("number=%1\nkind=specialist\ntext=S?\na=x\nb=y\nc=z\nanswer=%2\npoints=%3\n\n")
                        .arg(number)
                        .arg(QChar('A' + number % 3))
                        .arg(3 - w)
                        .toUtf8();
    }
    return text;
}

QString NoProblem(const QString &, bool)
{
    return {};
}

QStringList Failures(const Exam32Bank &bank, const Exam32Check::Requirements &requirements = {},
                     Exam32Check::MediaProbe probe = NoProblem)
{
    Exam32Check check(bank, probe);
    check.SetRequirements(requirements);
    QString report;
    QTextStream out(&report);
    const bool passed = check.Run(out);
    out.flush();
    if (passed != check.Failures().isEmpty()
        || !report.contains(passed ? "exam32 check passed" : "exam32 check failed"))
        return {QStringLiteral("the report does not agree with the result")};
    return check.Failures();
}

bool Ffmpeg(const QStringList &args)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    return !ffmpeg.isEmpty()
        && QProcess::execute(ffmpeg,
                             QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} + args)
        == 0;
}

bool Write(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TestExam32Check : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void countsBelowTheMinimumAreNamed_data();
    void countsBelowTheMinimumAreNamed();
    void answersThatLeaveNoOneRightAnswerFail();
    void unbalancedKeysFail();
    void mediaMissingOrUnreadableFail();
    void realProbeTellsFilmsAndPicturesApart_data();
    void realProbeTellsFilmsAndPicturesApart();
    void reviewShowsFilmsByTheirFirstAndLastFrames();

private:
    QTemporaryDir m_dir;
    QString File(const QString &name) const { return m_dir.filePath(name); }
};

void TestExam32Check::initTestCase()
{
    // Red, then blue: the first and the last frame differ.
    QVERIFY2(Ffmpeg({"-f", "lavfi", "-i", "color=c=red:s=160x90:r=10:d=1", "-f", "lavfi", "-i",
                     "color=c=blue:s=160x90:r=10:d=1", "-filter_complex", "[0:v][1:v]concat=n=2:v=1[v]", "-map", "[v]",
                     "-c:v", "libx264", "-pix_fmt", "yuv420p", File("film.mp4")}),
             "ffmpeg with libx264 is needed (scripts/packages.txt)");
    QVERIFY(Ffmpeg({"-f", "lavfi", "-i", "color=c=green:s=160x90:r=10:d=1", "-c:v", "wmv2", File("film.wmv")}));
    QFile film(File("film.mp4"));
    QVERIFY(film.open(QIODevice::ReadOnly));
    QVERIFY(Write(File("truncated.mp4"), film.read(film.size() / 3)));
    QVERIFY(Write(File("text.mp4"), "To nie jest film.\n"));
    QImage picture(64, 36, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    QVERIFY(picture.save(File("picture.jpg")));
    QVERIFY(Write(File("broken.jpg"), QByteArray(2048, '\x11')));
}

void TestExam32Check::countsBelowTheMinimumAreNamed_data()
{
    QTest::addColumn<QList<int>>("basic");
    QTest::addColumn<QList<int>>("specialist");
    QTest::addColumn<QString>("shortfall");
    // Requirements of every row: 60 basic, 36 specialist, 20 and 12 of each weight.
    QTest::newRow("enough") << QList<int>{20, 20, 20} << QList<int>{12, 12, 12} << QString();
    QTest::newRow("basic of weight 2") << QList<int>{25, 19, 20} << QList<int>{12, 12, 12}
                                       << "too few basic questions of weight 2: 19 (at least 20)";
    QTest::newRow("specialist of weight 1") << QList<int>{20, 20, 20} << QList<int>{13, 12, 11}
                                            << "too few specialist questions of weight 1: 11 (at least 12)";
    QTest::newRow("basic in all") << QList<int>{20, 20, 19} << QList<int>{12, 12, 12}
                                  << "too few basic questions: 59 (at least 60)";
}

void TestExam32Check::countsBelowTheMinimumAreNamed()
{
    QFETCH(QList<int>, basic);
    QFETCH(QList<int>, specialist);
    QFETCH(QString, shortfall);
    const Exam32Bank bank = Exam32Bank::Parse(BankText(basic, specialist));
    QVERIFY(bank.Problems().isEmpty());
    const QStringList failures = Failures(bank, {60, 36, 20, 12});
    if (shortfall.isEmpty())
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    else
        QVERIFY2(failures.contains(shortfall), qPrintable(failures.join('\n')));

    // The draw's own need, without per-weight minimums, is 20 basic and 12 specialist.
    QVERIFY(Failures(Exam32Bank::Parse(BankText({7, 7, 6}, {4, 4, 4}))).isEmpty());
    QCOMPARE(Failures(Exam32Bank::Parse(BankText({7, 7, 5}, {4, 4, 4}))),
             QStringList{"too few basic questions: 19 (at least 20)"});
}

void TestExam32Check::answersThatLeaveNoOneRightAnswerFail()
{
    QByteArray text = BankText({10, 6, 4}, {6, 4, 2});
    text += "number=2001\nkind=specialist\ntext=S?\na=Tak\nb= tak\nc=nie\nanswer=A\n\n";
    text += "number=2002\nkind=basic\ntext=P?\n\n"; // no answer: the reader leaves it out
    const Exam32Bank bank = Exam32Bank::Parse(text);
    const QStringList failures = Failures(bank);
    QCOMPARE(failures.size(), 2);
    QVERIFY2(failures.at(0).contains("2002"), qPrintable(failures.at(0)));
    QVERIFY2(failures.at(1).startsWith("question 2001: the answers A, B, C must be three different texts"),
             qPrintable(failures.at(1)));
}

void TestExam32Check::unbalancedKeysFail()
{
    QByteArray text = BankText({10, 6, 4}, {6, 4, 2}); // 10 TAK, 10 NIE
    for (int i = 0; i < 6; ++i)
        text += QString("number=%1\nkind=basic\ntext=P?\nanswer=N\npoints=1\n\n").arg(2100 + i).toUtf8();
    // 16 NIE of 26 is 61.5 %.
    QCOMPARE(Failures(Exam32Bank::Parse(text)),
             QStringList{"TAK and NIE unbalanced: 16 of 26 basic questions are NIE"});
    text.replace("number=2105\nkind=basic\ntext=P?\nanswer=N", "number=2105\nkind=basic\ntext=P?\nanswer=T");
    QVERIFY(Failures(Exam32Bank::Parse(text)).isEmpty()); // 15 of 26
}

void TestExam32Check::mediaMissingOrUnreadableFail()
{
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkpath("media"));
    QVERIFY(Write(folder.filePath("media/here.jpg"), "x"));
    QVERIFY(Write(folder.filePath("media/bad.mp4"), "x"));
    QByteArray text = BankText({10, 6, 4}, {6, 4, 2});
    text += "number=2001\nkind=basic\ntext=P?\nanswer=T\nmedia=here.jpg\n\n";
    text += "number=2002\nkind=basic\ntext=P?\nanswer=N\nmedia=gone.png\n\n";
    text += "number=2003\nkind=basic\ntext=P?\nanswer=T\nmedia=bad.mp4\n\n";
    QVERIFY(Write(folder.filePath("pytania.txt"), text));
    const Exam32Bank bank = Exam32Bank::ReadFolder(folder.path() + '/');
    QVERIFY(bank.IsReadable());

    QStringList probed;
    const QStringList failures = Failures(bank, {}, [&probed](const QString &path, bool film) {
        probed << QFileInfo(path).fileName() + (film ? " film" : " picture");
        return film ? QStringLiteral("the film does not decode") : QString();
    });
    // A missing file is named without asking the probe; the probe is asked as a film or picture.
    QCOMPARE(probed, (QStringList{"here.jpg picture", "bad.mp4 film"}));
    QCOMPARE(failures,
             (QStringList{"question 2002: gone.png: missing", "question 2003: bad.mp4: the film does not decode"}));
}

void TestExam32Check::realProbeTellsFilmsAndPicturesApart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("film");
    QTest::addColumn<bool>("sound");
    QTest::newRow("MP4, H.264") << "film.mp4" << true << true;
    QTest::newRow("WMV") << "film.wmv" << true << true;
    QTest::newRow("truncated MP4") << "truncated.mp4" << true << false;
    QTest::newRow("text named .mp4") << "text.mp4" << true << false;
    QTest::newRow("JPEG") << "picture.jpg" << false << true;
    QTest::newRow("broken JPEG") << "broken.jpg" << false << false;
}

void TestExam32Check::realProbeTellsFilmsAndPicturesApart()
{
    QFETCH(QString, name);
    QFETCH(bool, film);
    QFETCH(bool, sound);
    const QString problem = Exam32Media::Probe(File(name), film);
    QVERIFY2(problem.isEmpty() == sound, qPrintable(problem));
}

void TestExam32Check::reviewShowsFilmsByTheirFirstAndLastFrames()
{
    // The real frames first: red at the start, blue at the end.
    const QImage first = Exam32Media::FilmFrame(File("film.mp4"), false);
    const QImage last = Exam32Media::FilmFrame(File("film.mp4"), true);
    QVERIFY(!first.isNull() && !last.isNull());
    QVERIFY(qRed(first.pixel(80, 45)) > 180 && qBlue(first.pixel(80, 45)) < 80);
    QVERIFY(qBlue(last.pixel(80, 45)) > 180 && qRed(last.pixel(80, 45)) < 80);
    QVERIFY(qAbs(Exam32Media::FilmSeconds(File("film.mp4")) - 2.0) < 0.2);

    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkpath("media"));
    QVERIFY(QFile::copy(File("film.mp4"), folder.filePath("media/f.mp4")));
    QVERIFY(QFile::copy(File("picture.jpg"), folder.filePath("media/p.jpg")));
    QByteArray text = "format=vialto-exam32\nversion=1\nsource=own32\n\n";
    text += "number=1\nkind=basic\ntext=Czy <film>?\nanswer=T\nmedia=f.mp4\n\n";
    text += "number=2\nkind=specialist\ntext=Który?\na=x\nb=y\nc=z\nanswer=B\nmedia=p.jpg\n\n";
    QVERIFY(Write(folder.filePath("pytania.txt"), text));
    const Exam32Bank bank = Exam32Bank::ReadFolder(folder.path() + '/');

    QStringList asked;
    const Exam32Review review(
        bank,
        [&asked](const QString &path, bool last) {
            asked << QFileInfo(path).fileName() + (last ? " last" : " first");
            return Exam32Media::FilmFrame(path, last);
        },
        Exam32Media::FilmSeconds);
    int questions = 0;
    const QString page = review.Build(&questions);
    QCOMPARE(questions, 2);
    QCOMPARE(asked, (QStringList{"f.mp4 first", "f.mp4 last"}));
    QCOMPARE(page.count("<img src=\"data:image/jpeg;base64,"), 3);
    QVERIFY(page.contains("pierwsza klatka") && page.contains("ostatnia klatka") && page.contains("film 2.0 s"));
    QVERIFY(page.contains("Czy &lt;film&gt;?"));
    QVERIFY(page.contains("<p class=\"right\">B. y</p>"));
    QVERIFY(page.contains("<p class=\"right\">TAK</p>"));
}

QTEST_MAIN(TestExam32Check)
#include "tst_exam32check.moc"
