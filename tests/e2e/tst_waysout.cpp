// The first hour of a new learner on the real program: a stray Space on a screen just opened
// presses nothing (no screen starts with the focus on a button that ends the program or the
// exam), and the place in a learning section is kept however the learner leaves: "Zakończ
// program", "Egzamin", "Zmień dział", the window closed, a shutdown (SIGTERM); started again,
// the section resumes there.
#include "ExamSteps.h"
#include "StoreAccess.h"

#include <QTest>

#include <csignal>

using namespace E2e;

namespace {

const QString Name = QStringLiteral("waysout");
const int Section = 4; // its row stands in the section menu's first screenful

const QPoint LearnEgzamin(457, 230); // the learning screen's "Egzamin"

bool On(const Shown &shown, const char *screen)
{
    return shown.current == QLatin1String(screen) && shown.screen == QLatin1String(screen);
}

void WaitFor(const Program &program, const char *screen)
{
    Shown shown;
    QVERIFY2(program.WaitUntil([screen](const Shown &s) { return On(s, screen); }, 15000, &shown),
             qPrintable(shown.Describe()));
}

void OpenSection(const Program &program)
{
    program.Click(Sizes::Frame, At::MenuNauka);
    WaitFor(program, "TNaukaMenuForm");
    if (QTest::currentTestFailed())
        return;
    program.Click(Sizes::Frame, At::LearnMenuStart);
    WaitFor(program, "TNaukaDzialMenuForm");
    if (QTest::currentTestFailed())
        return;
    program.Click(Sizes::Frame, At::SectionRow(Section));
    WaitFor(program, "TNaukaForm");
}

// "Dalej" until the question at the place is on display; a verdict shown on the way is
// answered OK.
void MoveTo(const Program &program, int question)
{
    for (int step = 0; step < 2 * question; ++step) {
        Shown shown;
        if (!program.WaitUntil([](const Shown &) { return true; }, 10000, &shown))
            break;
        if (!shown.Message().isEmpty()) {
            program.ClickMessage(MessageButton::Ok);
            QVERIFY(program.WaitForNoMessage());
            continue;
        }
        if (shown.Text(QStringLiteral("_info")).startsWith(QString::number(question) + QStringLiteral(" /")))
            return;
        program.Click(Sizes::ExamScreen, At::LearnNext);
    }
    QFAIL(qPrintable(QStringLiteral("question %1 never came").arg(question)));
}

int StoredPlace(const ProgramFolder &folder)
{
    StoreAccess db = StoreAccess::Sqlite(folder.File(QStringLiteral("baza.db")));
    return db.Scalar(QStringLiteral("SELECT MAX(pytanie) FROM nauka WHERE user_id = 1")).toInt();
}

} // namespace

class TestWaysOut : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void spaceAtTheStartOfAScreenPressesNothing_data();
    void spaceAtTheStartOfAScreenPressesNothing();
    void learningPlaceKeptOnEveryWayOut_data();
    void learningPlaceKeptOnEveryWayOut();
};

void TestWaysOut::initTestCase()
{
    E2E_REQUIRE(Unavailable());
    ClearScreenshots(Name);
}

void TestWaysOut::spaceAtTheStartOfAScreenPressesNothing_data()
{
    QTest::addColumn<QString>("screen");
    for (const char *screen :
         {"TMenuForm", "TEgzaminIntroForm", "TEgzaminForm", "TNaukaMenuForm", "TNaukaDzialMenuForm", "TNaukaForm"})
        QTest::newRow(screen) << QString::fromLatin1(screen);
}

// Reached the way a learner reaches it, each screen takes Space (and Enter) without a deed:
// the program runs on, on the same screen, with no question asked.
void TestWaysOut::spaceAtTheStartOfAScreenPressesNothing()
{
    QFETCH(QString, screen);
    ProgramFolder folder;
    QVERIFY2(folder.IsReady(), qPrintable(folder.Error()));
    Program program(folder, Name);
    QVERIFY2(program.Start(), qPrintable(program.Error()));
    WaitFor(program, "TMenuForm");
    if (screen == QLatin1String("TEgzaminIntroForm") || screen == QLatin1String("TEgzaminForm")) {
        OpenExamStart(program);
        if (screen == QLatin1String("TEgzaminForm")) {
            program.Key(QStringLiteral("F8"));
            WaitFor(program, "TEgzaminForm");
        }
    } else if (screen != QLatin1String("TMenuForm")) {
        program.Click(Sizes::Frame, At::MenuNauka);
        WaitFor(program, "TNaukaMenuForm");
        if (screen != QLatin1String("TNaukaMenuForm")) {
            program.Click(Sizes::Frame, At::LearnMenuStart);
            WaitFor(program, "TNaukaDzialMenuForm");
            if (screen == QLatin1String("TNaukaForm")) {
                program.Click(Sizes::Frame, At::SectionRow(Section));
                WaitFor(program, "TNaukaForm");
            }
        }
    }
    if (QTest::currentTestFailed())
        return;

    const QByteArray className = screen.toLatin1();
    for (const char *key : {"space", "Return"}) {
        program.Key(QString::fromLatin1(key));
        QTest::qWait(700);
        Shown shown;
        QVERIFY2(program.WaitUntil([&](const Shown &s) { return On(s, className.constData()); }, 3000, &shown),
                 qPrintable(QStringLiteral("after %1: %2").arg(QString::fromLatin1(key), shown.Describe())));
        QVERIFY2(shown.Message().isEmpty(), qPrintable(shown.Message()));
    }
}

void TestWaysOut::learningPlaceKeptOnEveryWayOut_data()
{
    QTest::addColumn<QString>("way");
    for (const char *way : {"Zakończ program", "Egzamin", "Zmień dział", "window closed", "SIGTERM"})
        QTest::newRow(way) << QString::fromUtf8(way);
}

// In a section at question 3, the learner leaves one way, and the program ends (by the
// menu's end button where the way itself does not end it). Started again, the section opens
// at question 3.
void TestWaysOut::learningPlaceKeptOnEveryWayOut()
{
    QFETCH(QString, way);
    ProgramFolder folder;
    QVERIFY2(folder.IsReady(), qPrintable(folder.Error()));
    {
        Program program(folder, Name);
        QVERIFY2(program.Start(), qPrintable(program.Error()));
        OpenSection(program);
        if (QTest::currentTestFailed())
            return;
        MoveTo(program, 3);
        if (QTest::currentTestFailed())
            return;

        if (way == QLatin1String("Zakończ program")) {
            program.Click(Sizes::ExamScreen, At::LearnEndProgram);
        } else if (way == QLatin1String("Egzamin") || way == QLatin1String("Zmień dział")) {
            const bool exam = way == QLatin1String("Egzamin");
            program.Click(Sizes::ExamScreen, exam ? LearnEgzamin : At::LearnBack);
            WaitFor(program, exam ? "TEgzaminIntroForm" : "TNaukaDzialMenuForm");
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(StoredPlace(folder), 3);
            program.Click(Sizes::Frame, At::EndProgram);
        } else if (way == QLatin1String("window closed")) {
            QVERIFY(Display::CloseWindow(program.MainWindowId()));
        } else {
            QCOMPARE(::kill(pid_t(program.Pid()), SIGTERM), 0);
        }
        QVERIFY2(program.WaitForEnd(), qPrintable(way));
        QVERIFY2(program.EndedCleanly(), qPrintable(program.Output()));
    }
    QCOMPARE(StoredPlace(folder), 3);

    Program program(folder, Name);
    QVERIFY2(program.Start(), qPrintable(program.Error()));
    OpenSection(program);
    if (QTest::currentTestFailed())
        return;
    Shown shown;
    QVERIFY2(program.WaitUntil(
                 [](const Shown &s) { return s.Text(QStringLiteral("_info")).startsWith(QStringLiteral("3 /")); },
                 10000, &shown),
             qPrintable(shown.Describe()));
    program.Click(Sizes::ExamScreen, At::LearnEndProgram);
    QVERIFY(program.WaitForEnd());
}

QTEST_GUILESS_MAIN(TestWaysOut)
#include "tst_waysout.moc"
