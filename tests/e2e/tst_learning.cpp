// Learning on the real program, with the mouse: NAUKA, START, a section; an answer marked and
// checked, the right answers revealed, the hint window with the rule's pictures; "Zmień dział"
// back to the section menu, which shows the place kept in the database; the program ended and
// started again; the section opened once more resumes at that place.
#include "ExamSteps.h"
#include "StoreAccess.h"

#include <QTest>

using namespace E2e;

namespace {

const QString Name = QStringLiteral("learning");
const int Section = 4; // "Pierwszeństwo przejazdu": its rows stand in the menu's first screenful

// A key of an INI section of a Windows-1250 file (ASCII keys and values only).
QString IniValue(const QByteArray &file, const QString &section, const QString &key)
{
    bool inSection = false;
    for (QByteArray line : file.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('['))
            inSection = line == '[' + section.toLatin1() + ']';
        else if (inSection && line.startsWith(key.toLatin1() + '='))
            return QString::fromLatin1(line.mid(key.size() + 1));
    }
    return {};
}

QString Verdict(bool right)
{
    return right ? QStringLiteral("Odpowiedź prawidłowa.") : QStringLiteral("Błędna odpowiedź.");
}

} // namespace

class TestLearning : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sectionWorkedLeftAndResumedAfterARestart();

private:
    void OpenSectionMenu(const Program &program, Shown *shown);
    void CheckMessageAndClose(const Program &program, const QString &text, const QString &shot = {});
};

void TestLearning::initTestCase()
{
    E2E_REQUIRE(Unavailable());
    ClearScreenshots(Name);
}

void TestLearning::OpenSectionMenu(const Program &program, Shown *shown)
{
    program.Click(Sizes::Frame, At::MenuNauka);
    QVERIFY2(
        program.WaitUntil([](const Shown &s) { return s.screen == QLatin1String("TNaukaMenuForm"); }, 10000, shown),
        qPrintable(shown->Describe()));
    program.Click(Sizes::Frame, At::LearnMenuStart);
    QVERIFY2(program.WaitUntil([](const Shown &s) { return s.screen == QLatin1String("TNaukaDzialMenuForm"); }, 10000,
                               shown),
             qPrintable(shown->Describe()));
}

void TestLearning::CheckMessageAndClose(const Program &program, const QString &text, const QString &shot)
{
    Shown shown;
    QVERIFY2(program.WaitForMessage(text, 10000, &shown), qPrintable(shown.Describe()));
    QCOMPARE(shown.Message(), text);
    QCOMPARE(shown.Find(QStringLiteral("TOskMessageForm"))->texts.value(QStringLiteral("_Caption")),
             QStringLiteral("Nauka"));
    if (!shot.isEmpty())
        program.Shot(shot);
    program.ClickMessage(MessageButton::Ok);
    QVERIFY(program.WaitForNoMessage());
}

void TestLearning::sectionWorkedLeftAndResumedAfterARestart()
{
    ProgramFolder folder;
    QVERIFY2(folder.IsReady(), qPrintable(folder.Error()));
    // The section as the delivered data has it: its set, its questions, their hints.
    const QByteArray sections = folder.Read(QStringLiteral("Dane/Nauka/Działy.ini"));
    const QString setName = IniValue(sections, QStringLiteral("B"), QStringLiteral("F%1").arg(Section));
    QVERIFY(!setName.isEmpty());
    const QList<int> questions = SetQuestions(folder.Read(QStringLiteral("Dane/Nauka/") + setName));
    QVERIFY(questions.size() >= 3);
    const QString progress = QStringLiteral("3 / %1").arg(questions.size());
    const QByteArray hints = folder.Read(QStringLiteral("Dane/Zasady/Zasady.ini"));
    const QString hintRule = IniValue(hints, QString::number(questions[2]), QStringLiteral("1"));
    QVERIFY2(!hintRule.isEmpty(), "question 3 of the section has no hint");

    Shown shown;
    QString questionLeft;
    {
        Program program(folder, Name);
        QVERIFY2(program.Start(), qPrintable(program.Error()));
        OpenSectionMenu(program, &shown);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(shown.Text(QStringLiteral("_i%1").arg(Section)), QStringLiteral("0 / %1").arg(questions.size()));
        program.Click(Sizes::Frame, At::SectionRow(Section));
        QVERIFY2(
            program.WaitUntil([](const Shown &s) { return s.screen == QLatin1String("TNaukaForm"); }, 10000, &shown),
            qPrintable(shown.Describe()));
        QCOMPARE(shown.Text(QStringLiteral("_info")), QStringLiteral("1 / %1").arg(questions.size()));

        // Question 1: A marked and checked; the right answers revealed and checked.
        program.Click(Sizes::ExamScreen, At::Answer(1));
        program.Shot(QStringLiteral("answer-marked"));
        program.Click(Sizes::ExamScreen, At::LearnSprawdz);
        CheckMessageAndClose(program, Verdict(IsRight(questions[0], QStringLiteral("a"))), QStringLiteral("verdict"));
        program.Click(Sizes::ExamScreen, At::LearnPoprawna);
        program.Shot(QStringLiteral("right-answers"));
        // Sprawdź on the revealed answers: no praise for the program's own answer.
        program.Click(Sizes::ExamScreen, At::LearnSprawdz);
        QTest::qWait(1000);
        QVERIFY2(
            program.WaitUntil([](const Shown &s) { return !s.Find(QStringLiteral("TOskMessageForm")); }, 1000, &shown),
            qPrintable(shown.Describe()));
        // Dalej after a verdict moves on at once.
        program.Click(Sizes::ExamScreen, At::LearnNext);
        QVERIFY(program.WaitUntil([&](const Shown &s) {
            return s.Text(QStringLiteral("_info")) == QStringLiteral("2 / %1").arg(questions.size());
        }));
        // Question 2: B marked; Dalej judges it first. A wrong verdict keeps the question with
        // the right answers beside the mark until Dalej is pressed again.
        program.Click(Sizes::ExamScreen, At::Answer(2));
        program.Click(Sizes::ExamScreen, At::LearnNext);
        const bool secondRight = IsRight(questions[1], QStringLiteral("b"));
        CheckMessageAndClose(program, Verdict(secondRight));
        if (!secondRight) {
            QTest::qWait(500);
            QVERIFY(program.WaitUntil([&](const Shown &s) {
                return s.Text(QStringLiteral("_info")) == QStringLiteral("2 / %1").arg(questions.size());
            }));
            program.Shot(QStringLiteral("learning-wrong"));
            program.Click(Sizes::ExamScreen, At::LearnNext);
        }
        QVERIFY2(program.WaitUntil([&](const Shown &s) { return s.Text(QStringLiteral("_info")) == progress; }, 10000,
                                   &shown),
                 qPrintable(shown.Describe()));
        questionLeft = shown.Text(QStringLiteral("_pytanie"));
        QVERIFY(!questionLeft.isEmpty());

        // The hint window: the question's rules with their pictures.
        program.Click(Sizes::ExamScreen, At::LearnHint);
        QVERIFY2(
            program.WaitUntil([](const Shown &s) { return s.Find(QStringLiteral("TPodpowiedzForm")); }, 10000, &shown),
            qPrintable(shown.Describe()));
        QCOMPARE(shown.current, QStringLiteral("TNaukaForm"));
        const QString page = shown.Find(QStringLiteral("TPodpowiedzForm"))->texts.value(QStringLiteral("HTML"));
        QVERIFY2(page.contains(QStringLiteral("Zasada %1").arg(hintRule)), qPrintable(page));
        QTest::qWait(500);
        const QString hintShot = program.Shot(QStringLiteral("hint-window"));
        // A page of text has a few dozen colours; the rule's pictures bring thousands.
        const QSize display = Display::Size();
        const QRect viewOnDisplay = At::HintView.translated((display.width() - Sizes::HintWindow.width()) / 2,
                                                            (display.height() - Sizes::HintWindow.height()) / 2);
        const int colours = Display::ColoursIn(hintShot, viewOnDisplay);
        QVERIFY2(colours > 1000, qPrintable(QStringLiteral("%1 colours in the hint's page").arg(colours)));
        program.ClickCentred(Sizes::HintWindow, At::HintClose);
        QVERIFY(program.WaitUntil([](const Shown &s) { return !s.Find(QStringLiteral("TPodpowiedzForm")); }));

        // "Zmień dział": the section menu shows where the learner left, as the database keeps it.
        program.Click(Sizes::ExamScreen, At::LearnBack);
        QVERIFY2(program.WaitUntil([](const Shown &s) { return s.screen == QLatin1String("TNaukaDzialMenuForm"); },
                                   10000, &shown),
                 qPrintable(shown.Describe()));
        QCOMPARE(shown.Text(QStringLiteral("_i%1").arg(Section)), progress);
        program.Shot(QStringLiteral("section-menu"));
        {
            StoreAccess db = StoreAccess::Sqlite(folder.File(QStringLiteral("baza.db")));
            QCOMPARE(db.Scalar(QStringLiteral("SELECT pytanie FROM nauka WHERE user_id = 1 AND zestaw = ?"), {setName})
                         .toInt(),
                     3);
        }
        program.Click(Sizes::Frame, At::EndProgram);
        QVERIFY(program.WaitForEnd());
        QVERIFY2(program.EndedCleanly(), qPrintable(program.Output()));
    }

    // Started again: the section menu still shows the place, and the section resumes there.
    Program program(folder, Name);
    QVERIFY2(program.Start(), qPrintable(program.Error()));
    OpenSectionMenu(program, &shown);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(shown.Text(QStringLiteral("_i%1").arg(Section)), progress);
    program.Click(Sizes::Frame, At::SectionRow(Section));
    QVERIFY2(program.WaitUntil([](const Shown &s) { return s.screen == QLatin1String("TNaukaForm"); }, 10000, &shown),
             qPrintable(shown.Describe()));
    QCOMPARE(shown.Text(QStringLiteral("_info")), progress);
    QCOMPARE(shown.Text(QStringLiteral("_pytanie")), questionLeft);
    program.Shot(QStringLiteral("resumed"));
    program.Click(Sizes::ExamScreen, At::LearnEndProgram);
    QVERIFY(program.WaitForEnd());
    QVERIFY2(program.EndedCleanly(), qPrintable(program.Output()));
}

QTEST_GUILESS_MAIN(TestLearning)
#include "tst_learning.moc"
