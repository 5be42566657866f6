// A whole exam from the exam keypad alone, on the real program opened on a pseudo-terminal
// through kvklawiatura.ini: one click on EGZAMIN, then only bytes. 6 starts, 3 to 5 mark,
// 2 and 1 move, 7 asks for the end, 1 answers TAK, 6 closes each message, 8 leaves the
// finished exam for the main menu and 7 there ends the program. The export folder of the
// settings exists, so the sheet lands there.
#include "ExamSteps.h"
#include "StoreAccess.h"

#include <QTest>

using namespace E2e;

namespace {
const QString Name = QStringLiteral("keypad_exam");
} // namespace

class TestKeypadExam : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeExamFromTheKeypad();
};

void TestKeypadExam::initTestCase()
{
    E2E_REQUIRE(Unavailable());
    ClearScreenshots(Name);
}

void TestKeypadExam::wholeExamFromTheKeypad()
{
    ProgramFolder folder;
    QVERIFY2(folder.IsReady(), qPrintable(folder.Error()));
    QVERIFY(QDir().mkpath(folder.File(QStringLiteral("dyskietka"))));
    QVERIFY(folder.Write(QStringLiteral("vialto.ini"), "[Export]\r\nFolder=dyskietka\r\n"));
    const Learner learner = Learner::Polish();
    {
        StoreAccess db = StoreAccess::Sqlite(folder.File(QStringLiteral("baza.db")));
        QVERIFY2(db.Exec(Learner::Update(), learner.Values()), qPrintable(db.Error()));
    }
    Keypad keypad;
    QVERIFY(keypad.IsReady());

    Program program(folder, Name);
    program.UseKeypad(keypad);
    QVERIFY2(program.Start(), qPrintable(program.Error()));
    OpenExamStart(program);
    if (QTest::currentTestFailed())
        return;

    const QDateTime started = QDateTime::currentDateTime();
    QVERIFY(keypad.Press(6)); // START
    Shown shown;
    QVERIFY2(program.WaitUntil(
                 [](const Shown &s) {
                     return s.screen == QLatin1String("TEgzaminForm") && s.Text(QStringLiteral("_info")) == "1";
                 },
                 15000, &shown),
             qPrintable(shown.Describe()));

    Marks marks{"abc", "a", "", "b", "c", "ab", "bc", "ac", "a", "b", "c", "", "abc", "a", "b", "c", "ab", "bc"};
    // Questions 1 to 5; back to 4 with byte 1, C turned over there, on to 5 and 6 with byte 2.
    AnswerByKeypad(program, keypad, marks.mid(0, 5));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(keypad.Press(1));
    QVERIFY(program.WaitUntil([](const Shown &s) { return s.Text(QStringLiteral("_info")) == "4"; }));
    QVERIFY(keypad.Press(5));
    marks[3] = QStringLiteral("bc");
    program.Shot(QStringLiteral("corrected"));
    QVERIFY(keypad.Press(2));
    QVERIFY(keypad.Press(2));
    QVERIFY(program.WaitUntil([](const Shown &s) { return s.Text(QStringLiteral("_info")) == "6"; }));
    AnswerByKeypad(program, keypad, marks, 5);
    if (QTest::currentTestFailed())
        return;

    // 7 asks; a byte other than 1, 2 and 6 leaves the question open; 1 answers TAK.
    QVERIFY(keypad.Press(7));
    QVERIFY2(program.WaitForMessage(QStringLiteral("Czy na pewno chcesz zakończyć egzamin?"), 10000, &shown),
             qPrintable(shown.Describe()));
    program.Shot(QStringLiteral("end-question"));
    QVERIFY(keypad.Press(4));
    QVERIFY(program.WaitForMessage(QStringLiteral("Czy na pewno chcesz zakończyć egzamin?")));
    QVERIFY(keypad.Press(1));
    QVERIFY2(program.WaitForMessage(
                 QStringLiteral("Włóż czystą dyskietkę do napędu A. Następnie naciśnij przycisk OK."), 20000, &shown),
             qPrintable(shown.Describe()));
    QVERIFY(keypad.Press(6));
    QVERIFY2(program.WaitForMessage(QStringLiteral("Egzamin został zakończony."), 10000, &shown),
             qPrintable(shown.Describe()));
    const QString countShown = shown.Message();
    QVERIFY(keypad.Press(6));
    WaitForFinishedExam(program, &shown);
    if (QTest::currentTestFailed())
        return;
    const QDateTime ended = QDateTime::currentDateTime();
    program.Shot(QStringLiteral("exam-finished"));

    const Verdicts verdicts = VerdictsOfDrawnSet(folder, marks);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(verdicts.numbers.size(), 18);
    QCOMPARE(countShown,
             QStringLiteral("Egzamin został zakończony. Liczba odpowiedzi błędnych: %1.").arg(verdicts.Wrong()));
    QVERIFY2(!QFileInfo::exists(folder.File(QStringLiteral("Kopia"))), "the export folder was there");
    CheckExportedSheet(folder, QStringLiteral("dyskietka"), learner, started, ended, verdicts);
    if (QTest::currentTestFailed())
        return;

    // 8 leaves the finished exam for the main menu; 7 there ends the program.
    QVERIFY(keypad.Press(8));
    QVERIFY2(program.WaitUntil([](const Shown &s) { return s.screen == QLatin1String("TMenuForm"); }, 10000, &shown),
             qPrintable(shown.Describe()));
    QVERIFY(keypad.Press(7));
    QVERIFY(program.WaitForEnd());
    QVERIFY2(program.EndedCleanly(), qPrintable(program.Output()));
}

QTEST_GUILESS_MAIN(TestKeypadExam)
#include "tst_keypadexam.moc"
