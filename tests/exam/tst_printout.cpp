// The printed result sheet of a finished exam through the run's CUPS printers: the real print
// preview of the printing library, driven through its test seams. The default printer makes a
// PDF file of each job; the KEEP printer keeps the job as the program sent it, so its text
// can be read back.
#include "ExamFixture.h"
#include "PrintedPdf.h"

#include <PrintmillTesting.h>
#include <ReportEntry.h>

#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

using namespace ExamTest;

namespace {

// Prints as the program does, with the library's preview; the test's hook presses Print,
// answers the print dialog with the printer to use and closes the preview.
struct PreviewPrinter : ReportPrinter
{
    void Print(const QByteArray &utf8Html) override
    {
        Printmill::ShowReport(QString::fromUtf8(utf8Html), QString(), QString(), false, true);
    }
};

struct Session
{
    QByteArray printerName; // empty: the default printer
    QStringList windows;
};

void OnWindow(void *context, const char *name, void *window)
{
    auto &session = *static_cast<Session *>(context);
    const QString shown = QString::fromLatin1(name);
    session.windows << shown;
    if (shown != QLatin1String("TPreviewForm"))
        return;
    auto *preview = static_cast<QWidget *>(window);
    PrintmillAnswerPrintDialogWithPrinter(1, 0, 0,
                                          session.printerName.isEmpty() ? nullptr : session.printerName.constData());
    QTest::mouseClick(preview->findChild<QToolButton *>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
    QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
}

} // namespace

class TestPrintout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sheetPrintedOnOnePage();
    void printedTextHoldsTheVerdicts();

private:
    // An exam with 2 wrong answers (questions 3 and 9) ended with printing on.
    void FinishedExamPrinted(Fixture &fixture);

    PreviewPrinter m_printer;
    Session m_session;
};

void TestPrintout::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("VIALTO_TEST_CUPS_PRINTER")) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL("CI runs need the test CUPS printers (scripts/services/cups.sh)");
        QSKIP("no test CUPS printer: VIALTO_TEST_CUPS_PRINTER is unset");
    }
}

void TestPrintout::init()
{
    MessageWindowAnswers().Reset();
    m_session = Session();
    PrintmillSetWindowHook(&OnWindow, &m_session);
}

void TestPrintout::cleanup()
{
    PrintmillSetWindowHook(nullptr, nullptr);
}

void TestPrintout::FinishedExamPrinted(Fixture &fixture)
{
    QVERIFY(fixture.Exec(QStringLiteral("UPDATE config SET wydruk = 'yes'")));
    QVERIFY(fixture.Exec(QStringLiteral("UPDATE uzytkownicy SET nazwisko = 'Nowak', imie = 'Anna' WHERE id = 1")));
    fixture.Main().DB().ConfigTable().Open();
    TEgzaminForm *exam = fixture.StartExam();
    QVERIFY(exam);
    Fixture::AnswerAll(*exam, {3, 9});
    Fixture::EndWithYes(*exam, 2);
    QVERIFY(m_session.windows.contains(QStringLiteral("TPreviewForm")));
    QVERIFY(!m_session.windows.contains(QStringLiteral("PrintRefused")));
    QCOMPARE(fixture.Main().CurrentScreen(), exam);
}

void TestPrintout::sheetPrintedOnOnePage()
{
    const QDir out(qEnvironmentVariable("VIALTO_TEST_CUPS_PDF_DIR"));
    const QStringList before = PrintedPdf::In(out.path());
    Options options;
    options.withDatabase = true;
    options.printer = &m_printer;
    Fixture fixture(options);
    FinishedExamPrinted(fixture);

    const QString printed = PrintedPdf::WaitForNew(out.path(), before, 120000);
    QVERIFY2(!printed.isEmpty(), "no new PDF from the test printer");
    const int pages = PrintedPdf::Pages(printed);
    QFile::remove(printed);
    QCOMPARE(pages, 1);
}

void TestPrintout::printedTextHoldsTheVerdicts()
{
    const QString kept = qEnvironmentVariable("VIALTO_TEST_CUPS_KEEP_FILE");
    if (kept.isEmpty()) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL("CI runs need the KEEP printer (scripts/services/cups.sh)");
        QSKIP("no KEEP printer");
    }
    QFile::remove(kept);
    m_session.printerName = qgetenv("VIALTO_TEST_CUPS_KEEP_PRINTER");
    Options options;
    options.withDatabase = true;
    options.printer = &m_printer;
    Fixture fixture(options);
    FinishedExamPrinted(fixture);

    QString text;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            text = PrintedPdf::ToolOutput(QStringLiteral("pdftotext"),
                                          {QStringLiteral("-layout"), kept, QStringLiteral("-")});
            return !text.isEmpty();
        }(),
        60000);
    QCOMPARE(PrintedPdf::Pages(kept), 1);
    const auto has = [&text](const QString &pattern) { return QRegularExpression(pattern).match(text).hasMatch(); };
    QVERIFY2(has(QStringLiteral("WYNIK EGZAMINU WEWNĘTRZNEGO")), qPrintable(text));
    QVERIFY2(has(QStringLiteral("Liczba odpowiedzi błędnych:\\s+2")), qPrintable(text));
    QVERIFY2(has(QStringLiteral("Wynik pozytywny w kategorii:\\s+B")), qPrintable(text));
    QVERIFY2(has(QStringLiteral("Wynik negatywny w kategorii:\\s*\\n")), qPrintable(text));
    QVERIFY2(has(QStringLiteral("101 \\(\\+\\)")), qPrintable(text));
    QVERIFY2(has(QStringLiteral("103 \\(—\\)")), qPrintable(text));
    QVERIFY2(has(QStringLiteral("109 \\(—\\)")), qPrintable(text));
    QVERIFY2(has(QStringLiteral("N\\s*o\\s*w\\s*a\\s*k")), qPrintable(text));
    QVERIFY2(has(QStringLiteral("2\\s*0\\s*0\\s*7\\s*-\\s*0\\s*3\\s*-\\s*0\\s*5")), qPrintable(text));
}

QTEST_MAIN(TestPrintout)
#include "tst_printout.moc"
