// Today's exam form on the real program: a whole exam by keys on a bank made at test time
// (pictures, an MP4 and a WMV film, a broken film), one basic question left to run out and the
// end's confirmation answered NIE; a whole exam from the keypad alone; an exam on a catalogue
// imported by vialto-catalogue, with a picture and a film, and its review. Points and verdict
// are checked against the bank; screenshots of every screen go to the test's folder.
#include "ProgramDriver.h"
#include "StoreAccess.h"

#include "CatalogueFixture.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QPolygon>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <set>

using namespace E2e;

namespace {

const QString Name = QStringLiteral("exam32");
const QPoint MenuExam32Link(80, 320); // main menu: "Egzamin państwowy: 32 pytania, 25 minut"
const QSize ExamScreen(940, 690);
const QString Answering = QStringLiteral("Czas na udzielenie odpowiedzi");
const QString EndQuestion = QStringLiteral("Czy na pewno chcesz zakończyć egzamin?");

// The test bank's questions: basic 1-20, specialist 101-112, in the form's distribution of
// points; the right answer by number.
int PointsOf(int number)
{
    const int i = number > 100 ? number - 101 : number - 1;
    if (number > 100)
        return i < 6 ? 3 : i < 10 ? 2 : 1;
    return i < 10 ? 3 : i < 16 ? 2 : 1;
}

QChar RightAnswer(int number)
{
    if (number > 100)
        return QChar(u'A' + (number - 101) % 3);
    return number % 2 ? QLatin1Char('T') : QLatin1Char('N');
}

QChar WrongAnswer(int number)
{
    const QChar right = RightAnswer(number);
    if (number > 100)
        return right == u'A' ? QLatin1Char('B') : QLatin1Char('A');
    return right == u'T' ? QLatin1Char('N') : QLatin1Char('T');
}

// The media of the test bank by number.
const std::map<int, QString> Media{{1, QStringLiteral("p1.png")},
                                   {2, QStringLiteral("f2.mp4")},
                                   {3, QStringLiteral("f3.mp4")}, // broken
                                   {101, QStringLiteral("s101.wmv")},
                                   {102, QStringLiteral("s102.jpg")}};

QByteArray OwnBank()
{
    QString text = QStringLiteral("format=vialto-exam32\nversion=1\nsource=own32\ntitle=Bank testowy\n\n");
    for (int n : {1,  2,  3,  4,  5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,
                  17, 18, 19, 20, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112}) {
        const bool basic = n < 100;
        text += QStringLiteral("number=%1\nkind=%2\n").arg(n).arg(basic ? "basic" : "specialist");
        if (basic)
            text += QStringLiteral("text=Czy w tej sytuacji wolno ci jechać dalej? (pytanie %1)\n").arg(n);
        else
            text += QStringLiteral("text=Co powinieneś zrobić w tej sytuacji? (pytanie %1)\na=Zwolnić.\nb=Zatrzymać "
                                   "się.\nc=Jechać dalej bez zmian.\n")
                        .arg(n);
        text += QStringLiteral("answer=%1\npoints=%2\n").arg(RightAnswer(n)).arg(PointsOf(n));
        if (Media.count(n))
            text += QStringLiteral("media=%1\n").arg(Media.at(n));
        if (n == 102)
            text += QStringLiteral("basis=Ustawa: art. 25 ust. 1\n");
        text += QLatin1Char('\n');
    }
    return text.toUtf8();
}

// A picture of a road: grey road, white lines, a sign.
bool WritePicture(const QString &file, QColor sky)
{
    QImage picture(640, 360, QImage::Format_RGB32);
    picture.fill(sky);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(90, 160, 70));
    painter.drawRect(0, 200, 640, 160);
    painter.setBrush(QColor(110, 110, 110));
    painter.drawPolygon(QPolygon({QPoint(260, 200), QPoint(380, 200), QPoint(600, 360), QPoint(40, 360)}));
    painter.setBrush(Qt::white);
    for (int y = 210; y < 360; y += 40)
        painter.drawRect(316, y, 8, 20);
    painter.setBrush(QColor(200, 0, 0));
    painter.drawEllipse(QPoint(520, 150), 36, 36);
    painter.setBrush(Qt::white);
    painter.drawRect(496, 144, 48, 12);
    painter.end();
    return picture.save(file);
}

bool MakeFilm(const QString &file, const QString &codec, const QString &colour)
{
    QStringList arguments{QStringLiteral("-v"),
                          QStringLiteral("error"),
                          QStringLiteral("-y"),
                          QStringLiteral("-f"),
                          QStringLiteral("lavfi"),
                          QStringLiteral("-i"),
                          QStringLiteral("color=c=%1:s=640x360:d=2").arg(colour),
                          QStringLiteral("-c:v"),
                          codec};
    if (codec == QLatin1String("libx264"))
        arguments << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
    arguments << file;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0 && QFileInfo(file).size() > 0;
}

QString MissingTools()
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        return QStringLiteral("ffmpeg is not installed");
    return {};
}

// The ways a learner gives the exam's commands.
enum class Command { Tak, Nie, A, B, C, Next, Start, End, EndNo };

struct Input
{
    std::function<void(Command)> send;
};

Input ByKeys(const Program &program)
{
    return {[&program](Command command) {
        switch (command) {
        case Command::Tak:
            return program.Key(QStringLiteral("t"));
        case Command::Nie:
            return program.Key(QStringLiteral("n"));
        case Command::A:
            return program.Key(QStringLiteral("a"));
        case Command::B:
            return program.Key(QStringLiteral("F6"));
        case Command::C:
            return program.Key(QStringLiteral("c"));
        case Command::Next:
            return program.Key(QStringLiteral("Return"));
        case Command::Start:
            return program.Key(QStringLiteral("space"));
        case Command::End:
            return program.Key(QStringLiteral("F3"));
        case Command::EndNo:
            return program.ClickMessage(MessageButton::No);
        }
    }};
}

Input ByKeypad(const Keypad &keypad)
{
    return {[&keypad](Command command) {
        static const std::map<Command, int> bytes{{Command::Tak, 1},   {Command::Nie, 2}, {Command::A, 3},
                                                  {Command::B, 4},     {Command::C, 5},   {Command::Next, 6},
                                                  {Command::Start, 7}, {Command::End, 8}, {Command::EndNo, 2}};
        keypad.Press(bytes.at(command));
    }};
}

Command CommandOf(QChar answer)
{
    switch (answer.unicode()) {
    case u'T':
        return Command::Tak;
    case u'N':
        return Command::Nie;
    case u'A':
        return Command::A;
    case u'B':
        return Command::B;
    default:
        return Command::C;
    }
}

struct Plan
{
    std::set<int> wrong;      // numbers answered wrongly
    int runOutPlace = 0;      // the place (1 to 20) of a basic question left to run out
    int confirmAtPlace = 0;   // the place where the end is asked for and answered NIE
    std::set<int> photograph; // numbers whose exam screen is photographed
};

struct Taken
{
    int expected = 74;
    std::map<int, int> placeOf; // number -> place
};

QString Place(int place)
{
    return QStringLiteral("Pytanie %1 z 32").arg(place);
}

// The whole exam from its first question on display, by the input given, as planned.
Taken TakeWholeExam(const Program &program, const Input &input, const Plan &plan)
{
    Taken taken;
    Shown shown;
    for (int place = 1; place <= 32; ++place) {
        if (!program.WaitUntil(
                [place](const Shown &s) {
                    return s.current == QLatin1String("TEgzamin32Form")
                        && s.Text(QStringLiteral("_miejsce")) == Place(place);
                },
                15000, &shown)) {
            QTest::qFail(qPrintable(QStringLiteral("no question %1:\n").arg(place) + shown.Describe()), __FILE__,
                         __LINE__);
            return taken;
        }
        const int number = shown.Text(QStringLiteral("_numer")).mid(3).toInt();
        taken.placeOf[number] = place;
        const bool basic = number < 100;
        if (shown.Text(QStringLiteral("_rodzaj"))
                != (basic ? QStringLiteral("PODSTAWOWY") : QStringLiteral("SPECJALISTYCZNY"))
            || shown.Text(QStringLiteral("_punkty"))
                != QStringLiteral("Wartość pytania: %1 pkt").arg(PointsOf(number))) {
            QTest::qFail(qPrintable(shown.Describe()), __FILE__, __LINE__);
            return taken;
        }

        if (place == plan.runOutPlace) {
            // Nothing pressed: the reading runs out into the answering, which runs out into
            // the next question.
            taken.expected -= PointsOf(number);
            const bool answering = program.WaitUntil(
                [](const Shown &s) { return s.Text(QStringLiteral("_etap")) == Answering; }, 25000, &shown);
            const bool next = answering
                && program.WaitUntil(
                    [place](const Shown &s) { return s.Text(QStringLiteral("_miejsce")) == Place(place + 1); }, 20000,
                    &shown);
            if (!next) {
                QTest::qFail(qPrintable(QStringLiteral("no time-out:\n") + shown.Describe()), __FILE__, __LINE__);
                return taken;
            }
            continue;
        }
        if (place == plan.confirmAtPlace) {
            input.send(Command::End);
            if (!program.WaitForMessage(EndQuestion, 10000, &shown)) {
                QTest::qFail(qPrintable(shown.Describe()), __FILE__, __LINE__);
                return taken;
            }
            program.Shot(QStringLiteral("exam32-confirmation"));
            input.send(Command::EndNo);
            if (!program.WaitForNoMessage()) {
                QTest::qFail("the end question stays", __FILE__, __LINE__);
                return taken;
            }
        }
        if (basic) {
            input.send(Command::Start);
            if (!program.WaitUntil(
                    [](const Shown &s) {
                        return s.Text(QStringLiteral("_etap")) == Answering
                            || s.Text(QStringLiteral("_etap")).startsWith(QLatin1String("Film"));
                    },
                    10000, &shown)) {
                QTest::qFail(qPrintable(shown.Describe()), __FILE__, __LINE__);
                return taken;
            }
            // A film plays once (or cannot play, then at once) before the answering.
            if (!program.WaitUntil([](const Shown &s) { return s.Text(QStringLiteral("_etap")) == Answering; }, 70000,
                                   &shown)) {
                QTest::qFail(qPrintable(shown.Describe()), __FILE__, __LINE__);
                return taken;
            }
        }
        const bool wrong = plan.wrong.count(number) != 0;
        if (wrong)
            taken.expected -= PointsOf(number);
        input.send(CommandOf(wrong ? WrongAnswer(number) : RightAnswer(number)));
        if (plan.photograph.count(number)) {
            QTest::qWait(300);
            program.Shot(QStringLiteral("exam32-question-%1").arg(number));
        }
        input.send(Command::Next);
    }
    return taken;
}

void CheckResult(const Program &program, int expected)
{
    Shown shown;
    QVERIFY2(program.WaitUntil([](const Shown &s) { return s.current == QLatin1String("TEgzamin32WynikForm"); }, 15000,
                               &shown),
             qPrintable(shown.Describe()));
    QCOMPARE(shown.Text(QStringLiteral("_wynik")), QStringLiteral("Wynik: %1 / 74 pkt").arg(expected));
    QCOMPARE(shown.Text(QStringLiteral("_werdykt")),
             expected >= 68 ? QStringLiteral("Wynik pozytywny") : QStringLiteral("Wynik negatywny"));
}

// Moves the review to a place by F2 from the first, and gives what it shows.
Shown ReviewAt(const Program &program, int place)
{
    for (int i = 1; i < place; ++i)
        program.Key(QStringLiteral("F2"));
    Shown shown;
    program.WaitUntil(
        [place](const Shown &s) {
            return s.Text(QStringLiteral("_szczegoly")).startsWith(QStringLiteral("Pytanie %1 z 32").arg(place));
        },
        10000, &shown);
    return shown;
}

bool PrepareOwnBank(const ProgramFolder &folder, QString *why)
{
    const QString bank = folder.File(QStringLiteral("Dane/Egzamin32/"));
    QDir(bank + QStringLiteral("media")).removeRecursively();
    QDir().mkpath(bank + QStringLiteral("media"));
    if (!folder.Write(QStringLiteral("Dane/Egzamin32/pytania.txt"), OwnBank())) {
        *why = QStringLiteral("cannot write the bank");
        return false;
    }
    const QString media = bank + QStringLiteral("media/");
    if (!WritePicture(media + QStringLiteral("p1.png"), QColor(150, 200, 250))
        || !WritePicture(media + QStringLiteral("s102.jpg"), QColor(250, 210, 150))) {
        *why = QStringLiteral("cannot write the pictures");
        return false;
    }
    if (!MakeFilm(media + QStringLiteral("f2.mp4"), QStringLiteral("libx264"), QStringLiteral("blue"))
        || !MakeFilm(media + QStringLiteral("s101.wmv"), QStringLiteral("wmv2"), QStringLiteral("green"))) {
        *why = QStringLiteral("ffmpeg could not make the films");
        return false;
    }
    return folder.Write(QStringLiteral("Dane/Egzamin32/media/f3.mp4"), QByteArray(4096, '\x5a'));
}

void OpenStart(const Program &program)
{
    Shown shown;
    QVERIFY2(program.WaitUntil([](const Shown &s) { return s.current == QLatin1String("TMenuForm"); }, 15000, &shown),
             qPrintable(shown.Describe()));
    program.Click(Sizes::Frame, MenuExam32Link);
    QVERIFY2(program.WaitUntil([](const Shown &s) { return s.current == QLatin1String("TEgzamin32IntroForm"); }, 15000,
                               &shown),
             qPrintable(shown.Describe()));
}

} // namespace

class TestExam32 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeExamByKeys();
    void wholeExamFromTheKeypad();
    void examOnAnImportedCatalogue();
};

void TestExam32::initTestCase()
{
    E2E_REQUIRE(Unavailable());
    E2E_REQUIRE(MissingTools());
}

void TestExam32::wholeExamByKeys()
{
    ProgramFolder folder;
    QVERIFY2(folder.IsReady(), qPrintable(folder.Error()));
    QString why;
    QVERIFY2(PrepareOwnBank(folder, &why), qPrintable(why));

    ClearScreenshots(Name);
    Program program(folder, Name);
    QVERIFY2(program.Start(), qPrintable(program.Error()));
    program.Shot(QStringLiteral("exam32-menu"));
    OpenStart(program);
    if (QTest::currentTestFailed())
        return;
    Shown shown;
    QVERIFY(program.WaitUntil([](const Shown &s) { return s.current == QLatin1String("TEgzamin32IntroForm"); }, 5000,
                              &shown));
    QCOMPARE(shown.Text(QStringLiteral("BankLabel")),
             QStringLiteral("Pytania: własne pytania programu (liczba pytań: 32)."));
    program.Shot(QStringLiteral("exam32-start"));

    program.Key(QStringLiteral("F8"));
    const Plan plan{{5, 102}, 2, 4, {1, 2, 101, 102, 104}};
    const Taken taken = TakeWholeExam(program, ByKeys(program), plan);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(int(taken.placeOf.size()), 32);
    CheckResult(program, taken.expected);
    if (QTest::currentTestFailed())
        return;
    program.Shot(QStringLiteral("exam32-result"));

    // The review of the question answered wrongly, with its picture and legal basis.
    shown = ReviewAt(program, taken.placeOf.at(102));
    const QString details = shown.Text(QStringLiteral("_szczegoly"));
    QVERIFY2(details.contains(QStringLiteral("Twoja odpowiedź: ") + WrongAnswer(102)), qPrintable(details));
    QVERIFY2(details.contains(QStringLiteral("Poprawna odpowiedź: ") + RightAnswer(102)), qPrintable(details));
    QVERIFY2(details.contains(QStringLiteral("Punkty: 0 / %1").arg(PointsOf(102))), qPrintable(details));
    QVERIFY2(details.contains(QStringLiteral("Podstawa prawna: Ustawa: art. 25 ust. 1")), qPrintable(details));
    program.Shot(QStringLiteral("exam32-review"));

    program.Key(QStringLiteral("F3"));
    QVERIFY(program.WaitUntil([](const Shown &s) { return s.current == QLatin1String("TMenuForm"); }));
    program.Click(Sizes::Frame, QPoint(526, 427));
    QVERIFY(program.WaitForEnd());
    QVERIFY2(program.EndedCleanly(), qPrintable(program.Output()));
}

void TestExam32::wholeExamFromTheKeypad()
{
    ProgramFolder folder;
    QVERIFY2(folder.IsReady(), qPrintable(folder.Error()));
    QString why;
    QVERIFY2(PrepareOwnBank(folder, &why), qPrintable(why));
    Keypad keypad;
    QVERIFY(keypad.IsReady());
    // The station takes part in an organised exam (printing off): the result is stored there.
    {
        StoreAccess db = StoreAccess::Sqlite(folder.File(QStringLiteral("baza.db")));
        QVERIFY2(db.Exec(QStringLiteral("INSERT INTO lista_egzaminow (data, godzina, nazwa, uczestnikow) "
                                        "VALUES (?, ?, ?, 0)"),
                         {QDate::currentDate(), QTime(10, 0), QStringLiteral("Egzamin państwowy")}),
                 qPrintable(db.Error()));
        QVERIFY2(db.Exec(QStringLiteral("UPDATE config SET egzamin_id = (SELECT max(id) FROM lista_egzaminow), "
                                        "wydruk = 'no'")),
                 qPrintable(db.Error()));
    }

    ClearScreenshots(Name + QStringLiteral("-keypad"));
    Program program(folder, Name + QStringLiteral("-keypad"));
    program.UseKeypad(keypad);
    QVERIFY2(program.Start(), qPrintable(program.Error()));
    OpenStart(program);
    if (QTest::currentTestFailed())
        return;
    keypad.Press(6); // START
    const Plan plan{{1, 111}, 0, 7, {}};
    const Taken taken = TakeWholeExam(program, ByKeypad(keypad), plan);
    if (QTest::currentTestFailed())
        return;
    CheckResult(program, taken.expected);
    if (QTest::currentTestFailed())
        return;
    {
        StoreAccess db = StoreAccess::Sqlite(folder.File(QStringLiteral("baza.db")));
        QCOMPARE(db.Scalar(QStringLiteral("SELECT count(*) FROM wyniki")).toInt(), 1);
        QCOMPARE(db.Scalar(QStringLiteral("SELECT punkty FROM wyniki")).toInt(), taken.expected);
        QCOMPARE(db.Scalar(QStringLiteral("SELECT forma FROM wyniki")).toString(), QStringLiteral("2013"));
        QCOMPARE(db.Scalar(QStringLiteral("SELECT trim(zdany) FROM wyniki")).toString(),
                 taken.expected >= 68 ? QStringLiteral("yes") : QStringLiteral("no"));
        QCOMPARE(db.Scalar(QStringLiteral("SELECT uczestnikow FROM lista_egzaminow")).toInt(), 1);
        QCOMPARE(db.Scalar(QStringLiteral("SELECT count(*) FROM odpowiedzi WHERE forma = 'egzamin32'")).toInt(), 32);
    }
    keypad.Press(8); // back to the main menu
    QVERIFY(program.WaitUntil([](const Shown &s) { return s.current == QLatin1String("TMenuForm"); }));
    program.Click(Sizes::Frame, QPoint(526, 427));
    QVERIFY(program.WaitForEnd());
    QVERIFY2(program.EndedCleanly(), qPrintable(program.Output()));
}

void TestExam32::examOnAnImportedCatalogue()
{
    ProgramFolder folder;
    QVERIFY2(folder.IsReady(), qPrintable(folder.Error()));
    QTemporaryDir work;
    const QString media = work.filePath(QStringLiteral("media"));
    QDir().mkpath(media);
    QVERIFY(WritePicture(media + QStringLiteral("/K1.jpg"), QColor(170, 220, 250)));
    QVERIFY(MakeFilm(media + QStringLiteral("/K2.wmv"), QStringLiteral("wmv2"), QStringLiteral("navy")));

    QJsonArray rows{CatalogueFixture::Header()};
    for (int n = 1; n <= 20; ++n)
        rows.append(CatalogueFixture::Basic(n, QStringLiteral("Katalog: czy wolno jechać? (%1)").arg(n), RightAnswer(n),
                                            n == 1       ? QStringLiteral("K1.jpg")
                                                : n == 2 ? QStringLiteral("K2.wmv")
                                                         : QString(),
                                            PointsOf(n)));
    for (int n = 101; n <= 112; ++n)
        rows.append(CatalogueFixture::Specialist(n, QStringLiteral("Katalog: co robisz? (%1)").arg(n), RightAnswer(n),
                                                 {}, PointsOf(n)));
    // A question of another category only: not in the exam.
    rows.append(CatalogueFixture::Basic(900, QStringLiteral("Tylko kategoria C"), QStringLiteral("T"), {}, 3,
                                        QStringLiteral("C")));
    const QString workbook = work.filePath(QStringLiteral("katalog.xlsx"));
    MAKE_WORKBOOK(CatalogueFixture::OneSheet(rows), workbook);
    QProcess import;
    import.start(qEnvironmentVariable("VIALTO_PROGRAM_DIR") + QStringLiteral("vialto-catalogue"),
                 {QStringLiteral("--program-folder"), folder.Path(), QStringLiteral("import"), workbook,
                  QStringLiteral("--media"), media});
    QVERIFY(import.waitForFinished(60000));
    QVERIFY2(import.exitCode() == 0, import.readAllStandardError().constData());

    ClearScreenshots(Name + QStringLiteral("-catalogue"));
    Program program(folder, Name + QStringLiteral("-catalogue"));
    QVERIFY2(program.Start(), qPrintable(program.Error()));
    OpenStart(program);
    if (QTest::currentTestFailed())
        return;
    Shown shown;
    QVERIFY(program.Look());
    shown = *program.Look();
    QVERIFY2(
        shown.Text(QStringLiteral("BankLabel")).startsWith(QStringLiteral("Pytania: katalog pytań egzaminacyjnych")),
        qPrintable(shown.Describe()));
    QVERIFY2(shown.Text(QStringLiteral("BankLabel")).contains(QStringLiteral("(liczba pytań: 32)")),
             qPrintable(shown.Describe()));
    program.Key(QStringLiteral("Return"));
    const Plan plan{{}, 0, 0, {}};
    const Taken taken = TakeWholeExam(program, ByKeys(program), plan);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(taken.placeOf.count(900), std::size_t(0));
    CheckResult(program, 74);
    if (QTest::currentTestFailed())
        return;

    // The review of the catalogue's picture and film questions.
    shown = ReviewAt(program, taken.placeOf.at(1));
    QVERIFY2(shown.Text(QStringLiteral("_szczegoly")).contains(QStringLiteral("Katalog: czy wolno jechać? (1)")),
             qPrintable(shown.Describe()));
    program.Shot(QStringLiteral("exam32-review-catalogue-picture"));
    const int filmPlace = taken.placeOf.at(2);
    for (int i = taken.placeOf.at(1); i < filmPlace; ++i)
        program.Key(QStringLiteral("F2"));
    for (int i = filmPlace; i < taken.placeOf.at(1); ++i)
        program.Key(QStringLiteral("F1"));
    QVERIFY2(program.WaitUntil(
                 [filmPlace](const Shown &s) {
                     return s.Text(QStringLiteral("_szczegoly"))
                         .startsWith(QStringLiteral("Pytanie %1 z 32").arg(filmPlace));
                 },
                 10000, &shown),
             qPrintable(shown.Describe()));
    program.Key(QStringLiteral("space")); // the film again
    program.Shot(QStringLiteral("exam32-review-catalogue-film"));
    program.Key(QStringLiteral("F3"));
    QVERIFY(program.WaitUntil([](const Shown &s) { return s.current == QLatin1String("TMenuForm"); }));
    program.Click(Sizes::Frame, QPoint(526, 427));
    QVERIFY(program.WaitForEnd());
    QVERIFY2(program.EndedCleanly(), qPrintable(program.Output()));
}

QTEST_GUILESS_MAIN(TestExam32)
#include "tst_exam32.moc"
