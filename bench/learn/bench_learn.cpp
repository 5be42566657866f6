// Times what a learner waits for in learning mode, each against the 16.7 ms of one frame at
// 60 Hz (the goal: within half a frame):
//   the section menu opened, its twelve rows and their progress read from the database,
//     and painted;
//   the next question shown on the learning screen (texts, legal basis, picture from img.db)
//     and painted;
//   a hint window with three pictures made, its page composed and painted.
// On a copy of the delivered program folder with twelve sections of 30 questions and a
// busy school's progress table (500 learners, twelve rows each). Prints milliseconds and
// ratios; not run by CI.
#include "ProgramEntry.h"
#include "ScreenRelease.h"
#include "ScriptedAnswers.h"
#include "TMainForm.h"
#include "TNaukaDzialMenuForm.h"
#include "TNaukaForm.h"
#include "TPodpowiedzForm.h"

#include <Cp1250.h>
#include <QuestionBank.h>
#include <RcData.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double FrameMs = 1000.0 / 60.0;

struct Timing
{
    double median = 0;
    double min = 0;
    double max = 0;
};

Timing Measure(int repetitions, const std::function<void()> &prepare, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int r = 0; r < repetitions; ++r) {
        prepare();
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

void Print(const char *what, const Timing &timing)
{
    std::printf("%-34s median %6.2f ms (%.2f .. %.2f)   ratio to a frame %.2f\n", what, timing.median, timing.min,
                timing.max, timing.median / FrameMs);
}

bool CopyFolder(const QString &from, const QString &to)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = to + file.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

void WriteCp1250(const QString &path, const QString &text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(Cp1250::EncodeLossy(text));
}

// The program folder: delivered data, img.db and baza.db, twelve sections of 30 questions
// (pictured ones first), and 500 learners' progress in every section.
bool MakeProgramFolder(const QString &folder)
{
    const QString delivered = QStringLiteral(VIALTO_PROGRAM_DIR);
    if (!CopyFolder(delivered + QStringLiteral("Dane"), folder + QStringLiteral("Dane"))
        || !QFile::copy(delivered + QStringLiteral("img.db"), folder + QStringLiteral("img.db"))
        || !QFile::copy(delivered + QStringLiteral("baza.db"), folder + QStringLiteral("baza.db")))
        return false;
    QFile(folder + QStringLiteral("baza.db")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    const TQuestionBank bank(Language::Polish);
    QStringList keys;
    for (const QString &key : bank.Numbers()) {
        if (!bank.GetQuestion(key).Img.isEmpty())
            keys << key;
    }
    keys += bank.Numbers();
    QString list = QStringLiteral("[B]\r\nRazem=12\r\n");
    for (int n = 1; n <= 12; ++n) {
        list += QStringLiteral("C%1=Dział %1\r\nF%1=bench_%1.txt\r\n").arg(n);
        WriteCp1250(folder + QStringLiteral("Dane/Nauka/bench_%1.txt").arg(n),
                    keys.mid(0, 30).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
    WriteCp1250(folder + QStringLiteral("Dane/Nauka/Działy.ini"), list);

    bool seeded = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
        db.setDatabaseName(folder + QStringLiteral("baza.db"));
        if (db.open()) {
            QSqlQuery query(db);
            query.exec(QStringLiteral("BEGIN"));
            query.prepare(QStringLiteral("INSERT INTO uzytkownicy (imie, nazwisko) VALUES ('Jan', ?)"));
            for (int u = 2; u <= 500; ++u) {
                query.addBindValue(QStringLiteral("Kowalski%1").arg(u));
                query.exec();
            }
            query.prepare(QStringLiteral("INSERT INTO nauka (user_id, zestaw, pytanie) VALUES (?, ?, ?)"));
            for (int u = 1; u <= 500; ++u) {
                for (int n = 1; n <= 12; ++n) {
                    query.addBindValue(u);
                    query.addBindValue(QStringLiteral("bench_%1.txt").arg(n));
                    query.addBindValue(1 + (u + n) % 30);
                    query.exec();
                }
            }
            seeded = query.exec(QStringLiteral("COMMIT"));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
    return seeded;
}

QByteArray Jpeg(const QColor &colour)
{
    QImage image(176, 132, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// A rule with three pictures: the program's rule pictures where it carries them. Counts the
// pictures asked for.
HintPage::Resources ThreePictureRule(int &pictures)
{
    return [&pictures](const QString &name) -> std::optional<QByteArray> {
        if (name == QLatin1String("HTML_1"))
            return QByteArray("<p class=\"n\">Zasada 1</p>\r\n<p class=\"z\">Znaki ostrzegawcze uprzedzaj\xB9 o "
                              "miejscach niebezpiecznych.</p>\r\n<p class=\"i\"><img src=\"1_1.jpg\"> "
                              "<img src=\"1_2.jpg\"> <img src=\"1_3.jpg\"></p>");
        if (name.startsWith(QLatin1String("JPEG_1_"))) {
            ++pictures;
            if (std::optional<QByteArray> carried = RcData::Load(name))
                return carried;
            return Jpeg(Qt::darkYellow);
        }
        return std::nullopt;
    };
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    if (!MakeProgramFolder(folder)) {
        std::fprintf(stderr, "cannot lay out the program folder from %s\n", VIALTO_PROGRAM_DIR);
        return 1;
    }

    MainFormServices services = ProgramServices();
    services.openKeypad = nullptr;
    Station station(folder, InstallationSettings());
    TMainForm main(station, services);
    main.resize(1280, 1024);
    main.show();
    main.GetStation().State().category = Category::FromIndex(2);
    QApplication::processEvents();

    const auto freeClosed = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };

    // The section menu, from the screen before it to its rows painted.
    TNaukaDzialMenuForm *sections = nullptr;
    const Timing sectionMenu = Measure(50, freeClosed, [&] {
        auto *from = qobject_cast<THeaderClassForm *>(main.CurrentScreen());
        sections = from->SwitchTo<TNaukaDzialMenuForm>(ScreenId::SectionMenu);
        sections->SetForm();
        sections->repaint();
    });
    if (!sections || sections->Progress(12)->isHidden())
        return 1;

    // The next question, its verdict already shown.
    main.GetStation().State().learnSetName = QStringLiteral("bench_1.txt");
    auto *learn = sections->SwitchTo<TNaukaForm>(ScreenId::Learn);
    freeClosed();
    learn->LoadZestaw(QStringLiteral("bench_1.txt"), 1);
    const Timing nextQuestion = Measure(
        29,
        [&] {
            MessageWindowAnswers().AnswerNext(ModalResult::Ok);
            learn->SprawdzButtonClick();
        },
        [&] {
            learn->NextButtonClick();
            learn->repaint();
        });
    if (learn->Session().Current() != 30)
        return 1;

    // A hint window with three pictures.
    const HintMap map = HintMap::Read(IniDocument::FromBytes("[1]\nCount=1\n1=1\n"));
    int pictures = 0;
    const Timing hintWindow = Measure(
        30, [] {},
        [&] {
            TPodpowiedzForm hint(station, ThreePictureRule(pictures));
            hint.SetQuestionKey(QStringLiteral("1"));
            hint.SetHintMap(map);
            hint.ShowPodp();
            hint.show();
            hint.repaint();
        });

    if (pictures != 3 * 30)
        return 1; // the pictures were not all drawn

    std::printf("frame at 60 Hz: %.1f ms; goal: each within half a frame (ratio 0.5)\n", FrameMs);
    Print("section menu, 12 rows and progress", sectionMenu);
    Print("next question on the learning screen", nextQuestion);
    Print("hint window with three pictures", hintWindow);
    return 0;
}
