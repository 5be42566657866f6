// A whole exam on the real program, driven by keys as a learner drives it: main menu,
// EGZAMIN, START (F8), every question answered by letters and function keys, F3 and TAK.
// With no organised exam and no export folder set (a learner at home, the delivered settings),
// the result sheet lands in "Kopia" beside the program with no diskette asked for and no
// failure told; the end message and the finished screen give the verdict. The sheet is checked
// byte for byte against the sheet the test works out from the delivered
// template, the drawn set, the bank's keys and the learner's marks.
#include "ExamSteps.h"
#include "StoreAccess.h"

#include <QTest>

using namespace E2e;

namespace {
const QString Name = QStringLiteral("exam_export");
} // namespace

class TestExamExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sheetLandsInKopiaWithEveryMarker();
};

void TestExamExport::initTestCase()
{
    E2E_REQUIRE(Unavailable());
    ClearScreenshots(Name);
}

void TestExamExport::sheetLandsInKopiaWithEveryMarker()
{
    ProgramFolder folder;
    QVERIFY2(folder.IsReady(), qPrintable(folder.Error()));
    // The delivered settings name no export folder.
    QVERIFY(!folder.Read(QStringLiteral("vialto.ini")).contains("\nFolder="));
    const Learner learner = Learner::Polish();
    {
        StoreAccess db = StoreAccess::Sqlite(folder.File(QStringLiteral("baza.db")));
        QVERIFY2(db.Exec(Learner::Update(), learner.Values()), qPrintable(db.Error()));
    }

    Program program(folder, Name);
    QVERIFY2(program.Start(), qPrintable(program.Error()));
    program.Shot(QStringLiteral("main-menu"));
    OpenExamStart(program);
    if (QTest::currentTestFailed())
        return;
    program.Shot(QStringLiteral("exam-start"));

    const QDateTime started = QDateTime::currentDateTime();
    program.Key(QStringLiteral("F8"));
    Shown shown;
    QVERIFY2(program.WaitUntil(
                 [](const Shown &s) {
                     return s.screen == QLatin1String("TEgzaminForm") && s.Text(QStringLiteral("_info")) == "1";
                 },
                 15000, &shown),
             qPrintable(shown.Describe()));

    // Every kind of marking: one, two, three answers and none.
    const Marks marks{"a", "b", "c", "ab", "ac", "bc", "abc", "", "a", "b", "c", "ab", "ac", "bc", "abc", "", "b", "a"};
    AnswerByKeys(program, marks);
    if (QTest::currentTestFailed())
        return;
    EndExamWithYes(program);
    if (QTest::currentTestFailed())
        return;
    const int wrongShown = AnswerEndMessagesAtHome(program);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(program.WaitUntil(
                 [](const Shown &s) {
                     return !s.Find(QStringLiteral("TOskMessageForm"))
                         && s.Text(QStringLiteral("CzasLabel")) == QStringLiteral("Sprawdzanie wyników egzaminu")
                         && s.Text(QStringLiteral("_info")) == QLatin1String("1");
                 },
                 10000, &shown),
             qPrintable(shown.Describe()));
    const QDateTime ended = QDateTime::currentDateTime();
    program.Shot(QStringLiteral("exam-finished"));
    // The finished screen keeps the verdict in view.
    QVERIFY2(shown.Text(QStringLiteral("WynikLabel"))
                 .startsWith(QStringLiteral("Liczba odpowiedzi błędnych: %1. Wynik: ").arg(wrongShown)),
             qPrintable(shown.Describe()));
    // F8 ("Poprawna"): the key beside the learner's marks; the count stays.
    program.Key(QStringLiteral("F8"));
    QTest::qWait(500);
    program.Shot(QStringLiteral("exam-review"));
    program.Key(QStringLiteral("F2"));
    program.Key(QStringLiteral("F5")); // an answer key after the end marks nothing
    QTest::qWait(300);

    // The set the exam drew, as its egzamin row keeps it, and what the marks make of it.
    const Verdicts verdicts = VerdictsOfDrawnSet(folder, marks);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(verdicts.numbers.size(), 18);
    QCOMPARE(wrongShown, verdicts.Wrong());
    QCOMPARE(StoreAccess::Sqlite(folder.File(QStringLiteral("baza.db")))
                 .Scalar(QStringLiteral("SELECT COUNT(*) FROM wyniki"))
                 .toInt(),
             0);

    // The sheet in Kopia, byte for byte.
    CheckExportedSheet(folder, QStringLiteral("Kopia"), learner, started, ended, verdicts);
    if (QTest::currentTestFailed())
        return;

    // F3 on the finished exam opens the main menu; its end button ends the program.
    program.Key(QStringLiteral("F3"));
    QVERIFY2(program.WaitUntil([](const Shown &s) { return s.screen == QLatin1String("TMenuForm"); }, 10000, &shown),
             qPrintable(shown.Describe()));
    program.Click(Sizes::Frame, At::EndProgram);
    QVERIFY(program.WaitForEnd());
    QVERIFY2(program.EndedCleanly(), qPrintable(program.Output()));
}

QTEST_GUILESS_MAIN(TestExamExport)
#include "tst_examexport.moc"
