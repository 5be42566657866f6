// An organised exam with printing on, on the real program: the school has named the exam in
// config (egzamin_id, a lista_egzaminow row) and switched printing on (wydruk "yes"). At the
// end the result sheet opens in the print preview; the learner prints it on the run's CUPS
// printers (PDF: a PDF file of the job; KEEP: the job as the program sent it, whose text is
// read back). The sheet is stored in wyniki, with the exam's count raised, before the preview
// opens: a station shut down under the preview keeps the result.
// Once with one station on SQLite (keys and mouse), once with two stations on the run's
// PostgreSQL server driven by their keypads, both ending their exams at the same moment.
#include "ExamSteps.h"
#include "PrintedPdf.h"
#include "StoreAccess.h"

#include <QRegularExpression>
#include <QTest>

#include <csignal>

using namespace E2e;

namespace {

const QString Name = QStringLiteral("organised_exam");
const QString ExamName = QStringLiteral("Egzamin wewnętrzny");
const int ParticipantsBefore = 4;

// The school's set-up: the learner, another organised exam that must stay untouched, the
// exam of the day with four participants so far, printing on.
void SetUpOrganisedExam(StoreAccess &db)
{
    QVERIFY2(db.Exec(Learner::Update(), Learner::Polish().Values()), qPrintable(db.Error()));
    const QString insert =
        QStringLiteral("INSERT INTO lista_egzaminow (data, godzina, nazwa, uczestnikow) VALUES (?, ?, ?, ?)");
    QVERIFY2(db.Exec(insert, {QDate(2026, 11, 30), QTime(9, 0), QStringLiteral("Egzamin listopadowy"), 11}),
             qPrintable(db.Error()));
    QVERIFY2(db.Exec(insert, {QDate::currentDate(), QTime(10, 0), ExamName, ParticipantsBefore}),
             qPrintable(db.Error()));
    QVERIFY2(db.Exec(QStringLiteral("UPDATE config SET egzamin_id = (SELECT id FROM lista_egzaminow WHERE nazwa = ?), "
                                    "wydruk = 'yes'"),
                     {ExamName}),
             qPrintable(db.Error()));
}

int ExamId(StoreAccess &db)
{
    return db.Scalar(QStringLiteral("SELECT id FROM lista_egzaminow WHERE nazwa = ?"), {ExamName}).toInt();
}

// What the school finds in the database afterwards: one wyniki row per finished exam holding
// its sheet, the day's count raised by as many, the other exam untouched, nothing exported.
void CheckStoredResults(StoreAccess &db, const QList<QByteArray> &expectedSheets, const QDateTime &from,
                        const QDateTime &to)
{
    const int examId = ExamId(db);
    QVERIFY(examId > 0);
    QCOMPARE(db.Scalar(QStringLiteral("SELECT uczestnikow FROM lista_egzaminow WHERE id = ?"), {examId}).toInt(),
             ParticipantsBefore + int(expectedSheets.size()));
    QCOMPARE(db.Scalar(QStringLiteral("SELECT uczestnikow FROM lista_egzaminow WHERE nazwa = ?"),
                       {QStringLiteral("Egzamin listopadowy")})
                 .toInt(),
             11);
    QCOMPARE(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM wyniki")).toInt(), int(expectedSheets.size()));
    QStringList stored;
    for (const QVariantList &row :
         db.Rows(QStringLiteral("SELECT egzamin_id, user_id, data_godz, wynik FROM wyniki ORDER BY id"))) {
        QCOMPARE(row[0].toInt(), examId);
        QCOMPARE(row[1].toInt(), 1);
        const QDateTime when = row[2].toDateTime();
        QVERIFY2(when >= from.addSecs(-1) && when <= to.addSecs(1), qPrintable(row[2].toString()));
        stored << row[3].toString();
    }
    QStringList expected;
    for (const QByteArray &sheet : expectedSheets)
        expected << FromCp1250(sheet);
    stored.sort();
    expected.sort();
    for (int i = 0; i < expected.size(); ++i) {
        QVERIFY2(stored.value(i) == expected[i],
                 qPrintable(FirstDifference(stored.value(i).toUtf8(), expected[i].toUtf8())));
    }
}

// The text of the job the KEEP printer kept: the learner, every verdict, the count, the mark.
void CheckPrintedText(const QString &kept, const Verdicts &verdicts)
{
    QString text;
    QTRY_VERIFY_WITH_TIMEOUT(
        !(text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), kept, QStringLiteral("-")}))
             .isEmpty(),
        60000);
    QCOMPARE(PrintedPdf::Pages(kept), 1);
    const auto has = [&text](const QString &pattern) { return QRegularExpression(pattern).match(text).hasMatch(); };
    QVERIFY2(has(QStringLiteral("WYNIK EGZAMINU WEWNĘTRZNEGO")), qPrintable(text));
    QVERIFY2(has(QStringLiteral("Ł\\s*u\\s*c\\s*j\\s*a")), qPrintable(text));
    QVERIFY2(has(QStringLiteral("Ż\\s*ó\\s*ł\\s*k\\s*i\\s*e\\s*w\\s*s\\s*k\\s*a")), qPrintable(text));
    QVERIFY2(has(QStringLiteral("Liczba odpowiedzi błędnych:\\s+%1\\b").arg(verdicts.Wrong())), qPrintable(text));
    const bool passed = verdicts.Wrong() <= 2;
    QVERIFY2(has(QStringLiteral("Wynik pozytywny w kategorii:[ \\t]*%1").arg(passed ? "B" : "\\n")), qPrintable(text));
    QVERIFY2(has(QStringLiteral("Wynik negatywny w kategorii:[ \\t]*%1").arg(passed ? "\\n" : "B")), qPrintable(text));
    for (int i = 0; i < verdicts.numbers.size(); ++i) {
        const QString verdict = QStringLiteral("\\b%1 \\(%2\\)")
                                    .arg(verdicts.numbers[i])
                                    .arg(verdicts.right[i] ? QStringLiteral("\\+") : QStringLiteral("—"));
        QVERIFY2(has(verdict), qPrintable(verdict + QLatin1Char('\n') + text));
    }
}

QString KeptJob()
{
    return qEnvironmentVariable("VIALTO_TEST_CUPS_KEEP_FILE");
}

QString PdfFolder()
{
    return qEnvironmentVariable("VIALTO_TEST_CUPS_PDF_DIR");
}

QStringList PdfsNow()
{
    return PrintedPdf::In(PdfFolder());
}

} // namespace

class TestOrganisedExam : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void oneStationOnSqlite();
    void twoStationsOnTheServer();
    void keptWhenEndedUnderThePreview();
};

void TestOrganisedExam::initTestCase()
{
    QString why = Unavailable();
    if (why.isEmpty() && (PdfFolder().isEmpty() || KeptJob().isEmpty()))
        why = QStringLiteral("no test printers PDF and KEEP (scripts/services/cups.sh)");
    E2E_REQUIRE(why);
}

void TestOrganisedExam::oneStationOnSqlite()
{
    const QString shots = Name + QStringLiteral("_sqlite");
    ClearScreenshots(shots);
    ProgramFolder folder;
    QVERIFY2(folder.IsReady(), qPrintable(folder.Error()));
    KeepOneSet(folder, 7);
    if (QTest::currentTestFailed())
        return;
    {
        StoreAccess db = StoreAccess::Sqlite(folder.File(QStringLiteral("baza.db")));
        SetUpOrganisedExam(db);
        if (QTest::currentTestFailed())
            return;
    }
    // Passed on the limit: two wrong answers.
    const QList<int> numbers = SetQuestions(folder.Read(QStringLiteral("Dane/Egzamin/B_1.txt")));
    QCOMPARE(numbers.size(), 18);
    const Marks marks = MarksWithWrong(numbers, {4, 11});
    const Verdicts verdicts = Judge(numbers, marks);
    QCOMPARE(verdicts.Wrong(), 2);

    Program program(folder, shots);
    QVERIFY2(program.Start(), qPrintable(program.Error()));
    OpenExamStart(program);
    if (QTest::currentTestFailed())
        return;
    const QDateTime started = QDateTime::currentDateTime();
    program.Key(QStringLiteral("F8"));
    QVERIFY(program.WaitUntil([](const Shown &s) { return s.Text(QStringLiteral("_info")) == QLatin1String("1"); }));
    AnswerByKeys(program, marks);
    if (QTest::currentTestFailed())
        return;
    EndExamWithYes(program);
    if (QTest::currentTestFailed())
        return;

    WaitForPreview(program);
    if (QTest::currentTestFailed())
        return;
    program.Shot(QStringLiteral("print-preview"));
    const QStringList pdfsBefore = PdfsNow();
    QFile::remove(KeptJob());
    PrintFromPreview(program, QStringLiteral("PDF"));
    if (QTest::currentTestFailed())
        return;
    PrintFromPreview(program, QStringLiteral("KEEP"));
    if (QTest::currentTestFailed())
        return;
    // Stored before the preview opened.
    {
        StoreAccess db = StoreAccess::Sqlite(folder.File(QStringLiteral("baza.db")));
        QCOMPARE(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM wyniki")).toInt(), 1);
    }
    ClosePreview(program);
    if (QTest::currentTestFailed())
        return;
    Shown shown;
    QVERIFY2(program.WaitForMessage(QStringLiteral("Egzamin został zakończony. Liczba odpowiedzi błędnych: 2."), 15000,
                                    &shown),
             qPrintable(shown.Describe()));
    program.Shot(QStringLiteral("stored-message"));
    program.ClickMessage(MessageButton::Ok);
    QVERIFY(program.WaitForNoMessage());
    const QDateTime ended = QDateTime::currentDateTime();

    {
        StoreAccess db = StoreAccess::Sqlite(folder.File(QStringLiteral("baza.db")));
        CheckStoredResults(db,
                           {ExpectedSheet(folder.Read(QStringLiteral("Dane/Wydruki/B.html")), Learner::Polish(),
                                          ended.date(), verdicts)},
                           started, ended);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(db.Scalar(QStringLiteral("SELECT zestaw FROM egzamin WHERE user_id = 1 AND kategoria = 2")).toInt(),
                 1);
    }
    QVERIFY2(!QFileInfo::exists(folder.File(QStringLiteral("Kopia"))), "a stored result is not exported");

    // The printers: one page from the PDF printer; the kept job's text holds the verdicts.
    const QString pdf = PrintedPdf::WaitForNew(PdfFolder(), pdfsBefore, 120000);
    QVERIFY2(!pdf.isEmpty(), "the PDF printer made no file");
    QCOMPARE(PrintedPdf::Pages(pdf), 1);
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-singlefile"), pdf,
             ScreenshotFolder(shots) + QStringLiteral("/printed")});
    QFile::remove(pdf);
    CheckPrintedText(KeptJob(), verdicts);
    if (QTest::currentTestFailed())
        return;

    EndProgramFromFinishedExam(program);
}

void TestOrganisedExam::twoStationsOnTheServer()
{
    E2E_REQUIRE(ServerDatabase::Unavailable());
    const QString shots = Name + QStringLiteral("_postgresql");
    ClearScreenshots(shots);
    ServerDatabase server;
    QVERIFY2(server.IsReady(), qPrintable(server.Error()));
    {
        StoreAccess db = StoreAccess::Postgresql(server.Name());
        QVERIFY2(db.IsOpen(), qPrintable(db.Error()));
        SetUpOrganisedExam(db);
        if (QTest::currentTestFailed())
            return;
    }

    // Two stations of one exam room, each a program folder and a keypad of its own.
    ProgramFolder folders[2];
    Keypad keypads[2];
    std::unique_ptr<Program> stations[2];
    QList<int> numbers;
    for (int s = 0; s < 2; ++s) {
        QVERIFY2(folders[s].IsReady(), qPrintable(folders[s].Error()));
        QVERIFY(keypads[s].IsReady());
        KeepOneSet(folders[s], 12);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(folders[s].Write(QStringLiteral("vialto.ini"), server.Settings()));
        numbers = SetQuestions(folders[s].Read(QStringLiteral("Dane/Egzamin/B_1.txt")));
    }
    QCOMPARE(numbers.size(), 18);
    // One learner passes with two wrong answers, the other fails with three.
    const Marks marks[2] = {MarksWithWrong(numbers, {0, 17}), MarksWithWrong(numbers, {3, 8, 9})};
    const Verdicts verdicts[2] = {Judge(numbers, marks[0]), Judge(numbers, marks[1])};
    QCOMPARE(verdicts[0].Wrong(), 2);
    QCOMPARE(verdicts[1].Wrong(), 3);

    const QDateTime started = QDateTime::currentDateTime();
    for (int s = 0; s < 2; ++s) {
        stations[s] = std::make_unique<Program>(folders[s], shots);
        stations[s]->UseKeypad(keypads[s]);
        // Each station's main window opens over the other's: the one started last is on top
        // and takes the click on EGZAMIN.
        QVERIFY2(stations[s]->Start(), qPrintable(stations[s]->Error()));
        OpenExamStart(*stations[s]);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(keypads[s].Press(6)); // START
        QVERIFY(stations[s]->WaitUntil(
            [](const Shown &shown) { return shown.Text(QStringLiteral("_info")) == QLatin1String("1"); }));
    }
    for (int s = 0; s < 2; ++s) {
        AnswerByKeypad(*stations[s], keypads[s], marks[s]);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(keypads[s].Press(7)); // the end question
        Shown shown;
        QVERIFY2(stations[s]->WaitForMessage(QStringLiteral("Czy na pewno chcesz zakończyć egzamin?"), 10000, &shown),
                 qPrintable(shown.Describe()));
    }
    stations[1]->Shot(QStringLiteral("both-asking"));
    // TAK on both keypads at one moment.
    QVERIFY(keypads[0].Send(QByteArray(1, 1)) && keypads[1].Send(QByteArray(1, 1)));
    for (int s = 0; s < 2; ++s) {
        WaitForPreview(*stations[s]);
        if (QTest::currentTestFailed())
            return;
    }
    stations[1]->Shot(QStringLiteral("both-previews"));
    const QStringList pdfsBefore = PdfsNow();
    QFile::remove(KeptJob());
    PrintFromPreview(*stations[0], QStringLiteral("PDF"));
    if (QTest::currentTestFailed())
        return;
    PrintFromPreview(*stations[1], QStringLiteral("KEEP"));
    if (QTest::currentTestFailed())
        return;
    // Both previews closed at once (the two results were stored as their exams ended).
    Display::Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                      stations[0]->WindowId(QStringLiteral("^Print Preview")), QStringLiteral("key"),
                      QStringLiteral("alt+c"), QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                      stations[1]->WindowId(QStringLiteral("^Print Preview")), QStringLiteral("key"),
                      QStringLiteral("alt+c")});
    for (int s = 0; s < 2; ++s) {
        Shown shown;
        QVERIFY2(
            stations[s]->WaitForMessage(
                QStringLiteral("Egzamin został zakończony. Liczba odpowiedzi błędnych: %1.").arg(verdicts[s].Wrong()),
                15000, &shown),
            qPrintable(shown.Describe()));
    }
    stations[1]->Shot(QStringLiteral("stored-message"));
    for (int s = 0; s < 2; ++s) {
        QVERIFY(keypads[s].Press(6)); // OK
        QVERIFY(stations[s]->WaitForNoMessage());
    }
    const QDateTime ended = QDateTime::currentDateTime();

    {
        StoreAccess db = StoreAccess::Postgresql(server.Name());
        const QByteArray templateFile = folders[0].Read(QStringLiteral("Dane/Wydruki/B.html"));
        CheckStoredResults(db,
                           {ExpectedSheet(templateFile, Learner::Polish(), ended.date(), verdicts[0]),
                            ExpectedSheet(templateFile, Learner::Polish(), ended.date(), verdicts[1])},
                           started, ended);
        if (QTest::currentTestFailed())
            return;
    }
    const QString pdf = PrintedPdf::WaitForNew(PdfFolder(), pdfsBefore, 120000);
    QVERIFY2(!pdf.isEmpty(), "the PDF printer made no file");
    QCOMPARE(PrintedPdf::Pages(pdf), 1);
    QFile::remove(pdf);
    CheckPrintedText(KeptJob(), verdicts[1]);
    if (QTest::currentTestFailed())
        return;

    // Byte 8 leaves each finished exam for the main menu, where byte 7 ends the program.
    for (int s = 0; s < 2; ++s) {
        QVERIFY(keypads[s].Press(8));
        QVERIFY(stations[s]->WaitUntil([](const Shown &shown) { return shown.screen == QLatin1String("TMenuForm"); }));
        QVERIFY(keypads[s].Press(7));
        QVERIFY(stations[s]->WaitForEnd());
        QVERIFY2(stations[s]->EndedCleanly(), qPrintable(stations[s]->Output()));
    }
}

// The station is shut down (SIGTERM, as at a logout or a power-off) while the preview is
// open: the result is in the database already.
void TestOrganisedExam::keptWhenEndedUnderThePreview()
{
    const QString shots = Name + QStringLiteral("_ended");
    ClearScreenshots(shots);
    ProgramFolder folder;
    QVERIFY2(folder.IsReady(), qPrintable(folder.Error()));
    KeepOneSet(folder, 7);
    if (QTest::currentTestFailed())
        return;
    {
        StoreAccess db = StoreAccess::Sqlite(folder.File(QStringLiteral("baza.db")));
        SetUpOrganisedExam(db);
        if (QTest::currentTestFailed())
            return;
    }
    Program program(folder, shots);
    QVERIFY2(program.Start(), qPrintable(program.Error()));
    OpenExamStart(program);
    if (QTest::currentTestFailed())
        return;
    program.Key(QStringLiteral("F8"));
    QVERIFY(program.WaitUntil([](const Shown &s) { return s.Text(QStringLiteral("_info")) == QLatin1String("1"); }));
    EndExamWithYes(program);
    if (QTest::currentTestFailed())
        return;
    WaitForPreview(program);
    if (QTest::currentTestFailed())
        return;
    program.Shot(QStringLiteral("print-preview"));
    QCOMPARE(::kill(pid_t(program.Pid()), SIGTERM), 0);
    QVERIFY(program.WaitForEnd());

    StoreAccess db = StoreAccess::Sqlite(folder.File(QStringLiteral("baza.db")));
    QCOMPARE(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM wyniki")).toInt(), 1);
    QCOMPARE(db.Scalar(QStringLiteral("SELECT bledne FROM wyniki")).toInt(), 18);
    QCOMPARE(db.Scalar(QStringLiteral("SELECT uczestnikow FROM lista_egzaminow WHERE id = ?"), {ExamId(db)}).toInt(),
             ParticipantsBefore + 1);
    QVERIFY(db.Scalar(QStringLiteral("SELECT wynik FROM wyniki")).toString().endsWith(QStringLiteral("</html>\r\n")));
}

QTEST_GUILESS_MAIN(TestOrganisedExam)
#include "tst_organisedexam.moc"
