#pragma once

// A program folder of the test's own with a small question bank, exam settings and sets,
// the delivered result-sheet template and (when asked for) the delivered database, a main
// window on it with the program's screens, a clock that stands still until moved, seeded
// chance, and players and printers that record instead of sounding and printing.
#include "MainFormFixture.h"

#include "ReportPrinter.h"
#include "ScreenHost.h"
#include "SoundPlayer.h"
#include "TEgzaminForm.h"
#include "TEgzaminIntroForm.h"
#include "TMenuForm.h"
#include "TOskMessageForm.h"

#include <Clock.h>
#include <Cp1250.h>
#include <Database.h>
#include <QuestionBank.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSqlQuery>
#include <QTimer>

#include <functional>
#include <optional>

namespace ExamTest {

// Question n of the test bank is numbered 100 + n; its key depends on n: A only, A and B,
// or all three. The picture of every question is "A0000".
inline QString Number(int n)
{
    return QString::number(100 + n);
}

inline std::array<bool, 3> Key(int n)
{
    switch (n % 3) {
    case 0:
        return {true, false, false};
    case 1:
        return {true, true, false};
    default:
        return {true, true, true};
    }
}

inline QByteArray BankText(int questions = 40)
{
    QString text;
    for (int n = 1; n <= questions; ++n) {
        const std::array<bool, 3> key = Key(n);
        text += QStringLiteral("[%1]\r\nQ=Pytanie numer %1: co robi kierujący?\r\nA1=Zwalnia %1.\r\nA2=Zatrzymuje się "
                               "%1.\r\nA3=Jedzie dalej %1.\r\nV1=%2\r\nV2=%3\r\nV3=%4\r\nImg=A0000\r\n")
                    .arg(Number(n))
                    .arg(int(key[0]))
                    .arg(int(key[1]))
                    .arg(int(key[2]));
    }
    return Cp1250::EncodeLossy(text);
}

// The lines of a set of count questions starting at the first number.
inline QStringList SetLines(int count, int first = 1)
{
    QStringList lines;
    for (int n = first; n < first + count; ++n)
        lines << Number(n);
    return lines;
}

struct RecordingSound : SoundPlayer
{
    QStringList played;
    void Play(const QString &file) override { played << file; }
};

struct RecordingPrinter : ReportPrinter
{
    QList<QByteArray> printed;
    QList<QWidget *> currentDuring; // the main window's current screen while printing
    std::function<void()> during;   // runs while "the preview" is open
    void Print(const QByteArray &utf8Html) override
    {
        printed << utf8Html;
        currentDuring << (ScreenHost::Instance() ? ScreenHost::Instance()->CurrentScreen() : nullptr);
        if (during)
            during();
    }
};

struct Options
{
    QString info = QStringLiteral("[B]\r\nCzas=25\r\nPytań=18\r\n");
    // Set files by number; an empty map leaves the exam folder without sets.
    std::map<int, QStringList> sets{{1, SetLines(18)}};
    bool withDatabase = false;
    bool withTemplate = true;
    // The export folder "dyskietka" of the program folder stands for the floppy drive.
    InstallationSettings settings = [] {
        InstallationSettings settings;
        settings.exportFolder = QStringLiteral("dyskietka");
        return settings;
    }();
    bool withExportFolder = true;
    // The station's printer in place of the recording one (a real preview).
    ReportPrinter *printer = nullptr;
};

inline void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

inline QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString DeliveredFile(const QString &relative)
{
    return qEnvironmentVariable("VIALTO_PROGRAM_DIR") + relative;
}

inline MainFormServices Services(bool withDatabase)
{
    MainFormServices services;
    if (withDatabase) {
        services.openDatabase = [](TMainForm &main) {
            const QString file = main.ProgramFolder() + QStringLiteral("baza.db");
            QFile::copy(DeliveredFile(QStringLiteral("baza.db")), file);
            QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            return main.DB().Open();
        };
        services.selectUser = [](TMainForm &main, int userId) {
            main.DB().UzytkownicyTable().Locate(QStringLiteral("id"), userId);
        };
    }
    return services;
}

struct Fixture
{
    ManualClock clock{QDateTime(QDate(2007, 3, 5), QTime(14, 15, 30))};
    std::unique_ptr<RandomSource> random = RandomSource::Seeded(2007);
    RecordingSound sound;
    RecordingPrinter printer;
    MainFormFixture app;
    QString folder;
    QStringList unanswered; // messages no test answered, closed by the watchdog
    QTimer watchdog;

    explicit Fixture(const Options &options = {})
        : app(Services(options.withDatabase), options.settings, Devices(options))
        , folder(app.main->ProgramFolder())
    {
        WriteFile(folder + QStringLiteral("Dane/Egzamin/Info.ini"), Cp1250::EncodeLossy(options.info));
        for (const auto &[number, lines] : options.sets)
            WriteSet(number, lines);
        if (options.withExportFolder)
            QDir(folder).mkpath(QStringLiteral("dyskietka"));
        if (options.withTemplate && QDir(folder).mkpath(QStringLiteral("Dane/Wydruki")))
            QFile::copy(DeliveredFile(QStringLiteral("Dane/Wydruki/B.html")),
                        folder + QStringLiteral("Dane/Wydruki/B.html"));

        // A message window that no test answered would wait for ever: it is closed and noted.
        watchdog.setInterval(3000);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            if (auto *window = qobject_cast<TOskMessageForm *>(QApplication::activeModalWidget())) {
                unanswered << window->Message()->text();
                window->Finish(ModalResult::None);
            }
        });
        watchdog.start();
    }

    // The station's clock, chance, sound and printer are the fixture's, its bank the test bank.
    Station::Services Devices(const Options &options)
    {
        Station::Services devices;
        devices.clock = &clock;
        devices.random = random.get();
        devices.sound = &sound;
        devices.printer = options.printer ? options.printer : &printer;
        devices.bank = [](Language) { return TQuestionBank::FromText(BankText()); };
        return devices;
    }

    void WriteSet(int number, const QStringList &lines)
    {
        WriteFile(folder + QStringLiteral("Dane/Egzamin/B_%1.txt").arg(number),
                  Cp1250::EncodeLossy(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }

    TMainForm &Main() { return *app.main; }

    template <class Screen>
    Screen *Current()
    {
        return qobject_cast<Screen *>(app.main->CurrentScreen());
    }

    // Main menu EGZAMIN.
    TEgzaminIntroForm *OpenIntro()
    {
        auto *menu = Current<TMenuForm>();
        if (!menu)
            return nullptr;
        menu->EgzaminButtonClick();
        MainFormFixture::FreeReleasedScreens();
        return Current<TEgzaminIntroForm>();
    }

    // EGZAMIN, then START.
    TEgzaminForm *StartExam()
    {
        TEgzaminIntroForm *intro = OpenIntro();
        if (!intro)
            return nullptr;
        intro->StartButtonClick();
        MainFormFixture::FreeReleasedScreens();
        return Current<TEgzaminForm>();
    }

    // Marks the answers of the current question as its key says, or wrongly (A only where
    // the key is not A only, else B).
    static void Answer(TEgzaminForm &exam, int question, bool right)
    {
        exam.ShowPytanie(question);
        const int n = exam.Session().SetLine(question).toInt() - 100;
        std::array<bool, 3> marks = Key(n);
        if (!right)
            marks = marks == std::array<bool, 3>{true, false, false} ? std::array<bool, 3>{false, true, false}
                                                                     : std::array<bool, 3>{true, false, false};
        const std::function<void()> clicks[] = {[&] { exam._odp_1_Click(); }, [&] { exam._odp_2_Click(); },
                                                [&] { exam._odp_3_Click(); }};
        for (int k = 1; k <= 3; ++k) {
            if (exam.Session().Mark(question, k) != marks[k - 1])
                clicks[k - 1]();
        }
    }

    // Answers every question of the count, the listed ones wrongly.
    static void AnswerAll(TEgzaminForm &exam, const QList<int> &wrong)
    {
        for (int q = 1; q <= exam.Session().SetLength(); ++q)
            Answer(exam, q, !wrong.contains(q));
    }

    // "Zakończ egzamin" and TAK; the messages of the end answered with OK.
    static void EndWithYes(TEgzaminForm &exam, int okMessages = 4)
    {
        MessageWindowAnswers().AnswerNext(ModalResult::Yes);
        for (int i = 0; i < okMessages; ++i)
            MessageWindowAnswers().AnswerNext(ModalResult::Ok);
        exam.BackButtonClick();
    }

    QStringList Messages() const
    {
        QStringList shown;
        for (const ScriptedAnswers::Shown &window : MessageWindowAnswers().ShownWindows())
            shown << window.message;
        return shown;
    }

    QVariant Scalar(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery query(app.main->DB().Connection().Connection());
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec() || !query.next())
            return {};
        return query.value(0);
    }

    bool Exec(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery query(app.main->DB().Connection().Connection());
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        return query.exec();
    }
};

} // namespace ExamTest
