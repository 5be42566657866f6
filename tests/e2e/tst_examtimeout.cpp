// A one-minute exam (Czas=1 in the program folder's Info.ini) whose time runs out while the
// end question is open: the clock reads "Oczekiwanie" and the exam waits; NIE ends it at the
// next tick of the clock, with the export and the count of wrong answers as at any end.
#include "ExamSteps.h"
#include "StoreAccess.h"

#include <QElapsedTimer>
#include <QTest>

using namespace E2e;

namespace {
const QString Name = QStringLiteral("exam_timeout");
} // namespace

class TestExamTimeout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void timeRunsOutUnderTheEndQuestion();
};

void TestExamTimeout::initTestCase()
{
    E2E_REQUIRE(Unavailable());
    ClearScreenshots(Name);
}

void TestExamTimeout::timeRunsOutUnderTheEndQuestion()
{
    ProgramFolder folder;
    QVERIFY2(folder.IsReady(), qPrintable(folder.Error()));
    QByteArray info = folder.Read(QStringLiteral("Dane/Egzamin/Info.ini"));
    QVERIFY(info.contains("Czas=25"));
    QVERIFY(folder.Write(QStringLiteral("Dane/Egzamin/Info.ini"), info.replace("Czas=25", "Czas=1")));
    if (QFileInfo::exists(QStringLiteral("/media/floppy")))
        QVERIFY(folder.Write(QStringLiteral("vialto.ini"), "[Export]\r\nFolder=no-floppy/\r\n"));
    const Learner learner = Learner::Polish();
    {
        StoreAccess db = StoreAccess::Sqlite(folder.File(QStringLiteral("baza.db")));
        QVERIFY2(db.Exec(Learner::Update(), learner.Values()), qPrintable(db.Error()));
    }

    Program program(folder, Name);
    QVERIFY2(program.Start(), qPrintable(program.Error()));
    OpenExamStart(program);
    if (QTest::currentTestFailed())
        return;
    const QDateTime started = QDateTime::currentDateTime();
    QElapsedTimer clock;
    clock.start();
    program.Key(QStringLiteral("F8"));
    Shown shown;
    QVERIFY2(program.WaitUntil(
                 [](const Shown &s) {
                     const QString time = s.Text(QStringLiteral("_czas"));
                     return s.Text(QStringLiteral("_info")) == "1" && time.startsWith(QLatin1String("00:5"));
                 },
                 15000, &shown),
             qPrintable(shown.Describe()));

    const Marks marks{"a", "b"};
    AnswerByKeys(program, marks);
    if (QTest::currentTestFailed())
        return;
    program.Key(QStringLiteral("F3"));
    QVERIFY2(program.WaitForMessage(QStringLiteral("Czy na pewno chcesz zakończyć egzamin?"), 10000, &shown),
             qPrintable(shown.Describe()));
    QVERIFY2(clock.elapsed() < 50000, "the exam took too long to reach its end question");

    // The minute passes under the question: the clock waits instead of ending the exam.
    QVERIFY2(program.WaitUntil(
                 [](const Shown &s) { return s.Text(QStringLiteral("_czas")) == QLatin1String("Oczekiwanie"); },
                 75000 - int(clock.elapsed()), &shown),
             qPrintable(shown.Describe()));
    QVERIFY2(clock.elapsed() >= 59000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(shown.current, QStringLiteral("TOskMessageForm"));
    QCOMPARE(shown.Message(), QStringLiteral("Czy na pewno chcesz zakończyć egzamin?"));
    program.Shot(QStringLiteral("waiting"));
    QTest::qWait(1500);
    QVERIFY(program.WaitForMessage(QStringLiteral("Czy na pewno chcesz zakończyć egzamin?"), 1000, &shown));
    QCOMPARE(shown.Text(QStringLiteral("_czas")), QStringLiteral("Oczekiwanie"));
    QVERIFY(!QFileInfo::exists(folder.File(QStringLiteral("Kopia"))));

    // NIE: the next tick ends the exam.
    program.ClickMessage(MessageButton::No);
    QVERIFY2(program.WaitForMessage(QStringLiteral("Włóż czystą dyskietkę do napędu A."), 2000, &shown),
             qPrintable(shown.Describe()));
    QCOMPARE(shown.Text(QStringLiteral("CzasLabel")), QStringLiteral("Sprawdzanie wyników egzaminu"));
    program.Shot(QStringLiteral("ended-after-no"));
    // The diskette message was waited for above; the rest of the end as usual.
    program.ClickMessage(MessageButton::Ok);
    QVERIFY2(program.WaitForMessage(QStringLiteral("Dane zostaną zapisane w katalogu"), 10000, &shown),
             qPrintable(shown.Describe()));
    program.ClickMessage(MessageButton::Ok);
    QVERIFY2(program.WaitForMessage(QStringLiteral("Egzamin został zakończony."), 10000, &shown),
             qPrintable(shown.Describe()));
    const QString countShown = shown.Message();
    program.ClickMessage(MessageButton::Ok);
    QVERIFY(program.WaitForNoMessage());
    const QDateTime ended = QDateTime::currentDateTime();

    const Verdicts verdicts = VerdictsOfDrawnSet(folder, marks);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(verdicts.numbers.size(), 18);
    QCOMPARE(countShown,
             QStringLiteral("Egzamin został zakończony. Liczba odpowiedzi błędnych: %1.").arg(verdicts.Wrong()));
    CheckExportedSheet(folder, QStringLiteral("Kopia"), learner, started, ended, verdicts);
    if (QTest::currentTestFailed())
        return;

    EndProgramFromFinishedExam(program);
}

QTEST_GUILESS_MAIN(TestExamTimeout)
#include "tst_examtimeout.moc"
