// PrintReport as the program calls it, with the run's private CUPS server and its printers.
// The test answers the preview and the print dialog through the library's test seams.
#include "PrintedPdf.h"
#include "Printmill.h"
#include "PrintmillTesting.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <functional>

namespace {
struct Session
{
    QStringList m_windowsShown;
    std::function<void(QWidget *)> m_onPreview;
    std::function<void(QWidget *)> m_onProgress;
    QString m_refusal; // the text of the message that a print was refused
};

void OnWindow(void *context, const char *name, void *window)
{
    auto &session = *static_cast<Session *>(context);
    const QString shown = QString::fromLatin1(name);
    session.m_windowsShown << shown;
    auto *widget = static_cast<QWidget *>(window);
    if (shown == QLatin1String("TPrnStatusForm") && session.m_onProgress) {
        session.m_onProgress(widget);
    } else if (shown == QLatin1String("PrintRefused")) {
        session.m_refusal = widget->property("text").toString();
        static_cast<QDialog *>(widget)->done(0);
    } else if (shown == QLatin1String("TPreviewForm")) {
        if (session.m_onPreview)
            session.m_onPreview(widget);
        QTest::mouseClick(widget->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    }
}

void ClickPrint(QWidget *preview)
{
    QTest::mouseClick(preview->findChild<QToolButton *>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
}

// The text of each page, in reading order.
QStringList PdfPageTexts(const QString &file)
{
    QStringList pages =
        PrintedPdf::ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
            .split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString LastLine(const QString &page)
{
    QStringList lines = page.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines.isEmpty() ? QString() : lines.last().trimmed();
}

QByteArray LongReport()
{
    QByteArray html = "<html><body><h1>Zestawienie wynik\xc3\xb3w</h1>";
    for (int i = 1; i <= 100; ++i)
        html += "<p>Kursant " + QByteArray::number(i) + ": egzamin teoretyczny zdany.</p>";
    return html + "</body></html>";
}

QByteArray ResultSheet()
{
    QFile file(qEnvironmentVariable("VIALTO_TEST_DATA") + QStringLiteral("/printmill/wynik_B.html"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestPrintReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void resultSheetAsTheExamPrintsIt();
    void headerAndPageNumbers_data();
    void headerAndPageNumbers();
    void secondCallPrintsTheNewHeader();
    void pageRangeThroughTheCupsPrinter();
    void refusedJobIsReportedInThePreview();
    void cancelWhileBuildingShowsNoPreview();
    void previewTranslatedFromTheProgramFolder();

private:
    QString PrintToOwnPdf(const QByteArray &html, const char *left, const char *right, bool numbers);

    Session m_session;
    QTemporaryDir m_folder;
};

void TestPrintReport::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("VIALTO_TEST_CUPS_PRINTER")) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL("CI runs need the test CUPS printer (scripts/services/cups.sh)");
        QSKIP("no test CUPS printer: VIALTO_TEST_CUPS_PRINTER is unset");
    }
    QVERIFY(m_folder.isValid());
}

void TestPrintReport::init()
{
    m_session = Session();
    PrintmillSetWindowHook(&OnWindow, &m_session);
}

void TestPrintReport::cleanup()
{
    PrintmillSetWindowHook(nullptr, nullptr);
}

QString TestPrintReport::PrintToOwnPdf(const QByteArray &html, const char *left, const char *right, bool numbers)
{
    static int printed = 0;
    const QString pdf = m_folder.filePath(QStringLiteral("report%1.pdf").arg(++printed));
    const QByteArray pdfName = pdf.toUtf8();
    m_session.m_onPreview = [&pdfName](QWidget *preview) {
        PrintmillAnswerPrintDialog(1, 0, 0, pdfName.constData());
        ClickPrint(preview);
    };
    PrintReport(html.constData(), left, right, numbers ? 1 : 0, 0);
    return pdf;
}

void TestPrintReport::resultSheetAsTheExamPrintsIt()
{
    const QByteArray sheet = ResultSheet();
    QVERIFY(!sheet.isEmpty());
    bool maximized = false;
    QString pdf = m_folder.filePath(QStringLiteral("sheet.pdf"));
    const QByteArray pdfName = pdf.toUtf8();
    m_session.m_onPreview = [&](QWidget *preview) {
        maximized = preview->windowState() & Qt::WindowMaximized;
        PrintmillAnswerPrintDialog(1, 0, 0, pdfName.constData());
        ClickPrint(preview);
    };
    PrintReport(sheet.constData(), "", "", 0, 1);
    QVERIFY(maximized);
    QCOMPARE(PrintedPdf::Pages(pdf), 1);
    const QString text = PdfPageTexts(pdf).join(QString());
    QVERIFY(text.contains(QStringLiteral("ARKUSZ WYNIKU EGZAMINU TEORETYCZNEGO")));
    QVERIFY(text.contains(QStringLiteral("Wynik: POZYTYWNY (kategoria B)")));
    QVERIFY(text.contains(QStringLiteral("1522 (—)")));
    QVERIFY(text.contains(QStringLiteral("Ośrodek Szkolenia Kierowców")));
    // Nothing but the sheet: no header, no page number at the foot.
    QCOMPARE(LastLine(text).contains(QRegularExpression(QStringLiteral("^\\d+$"))), false);
}

void TestPrintReport::headerAndPageNumbers_data()
{
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<bool>("numbers");
    QTest::newRow("nothing") << QByteArray() << QByteArray() << false;
    QTest::newRow("both texts and numbers")
        << QByteArray("OSK Vialto, Kraków") << QByteArray("Zestawienie grudniowe") << true;
    QTest::newRow("right text only") << QByteArray() << QByteArray("Tylko prawy nagłówek") << false;
    QTest::newRow("numbers only") << QByteArray() << QByteArray() << true;
}

void TestPrintReport::headerAndPageNumbers()
{
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QFETCH(bool, numbers);
    const QString pdf = PrintToOwnPdf(LongReport(), left.constData(), right.constData(), numbers);
    const QStringList pages = PdfPageTexts(pdf);
    QCOMPARE(pages.size(), 3);
    QVERIFY(pages.join(QString()).contains(QStringLiteral("Kursant 100: egzamin teoretyczny zdany.")));
    for (int i = 0; i < pages.size(); ++i) {
        const QString &page = pages.at(i);
        QCOMPARE(page.contains(QString::fromUtf8(left)), true); // an empty text is in every page
        if (!left.isEmpty() || !right.isEmpty())
            QVERIFY2(page.contains(QString::fromUtf8(right)), qPrintable(page.left(300)));
        QCOMPARE(LastLine(page) == QString::number(i + 1), numbers);
    }
    if (left.isEmpty() && right.isEmpty())
        QVERIFY(pages.first().trimmed().startsWith(QStringLiteral("Zestawienie wyników")));
}

void TestPrintReport::secondCallPrintsTheNewHeader()
{
    const QString first = PrintToOwnPdf(LongReport(), "Szkoła Pierwsza", "Nagłówek pierwszy", true);
    const QString second = PrintToOwnPdf(LongReport(), "Szkoła Druga", "", false);
    const QString firstText = PdfPageTexts(first).join(QString());
    const QString secondText = PdfPageTexts(second).join(QString());
    QVERIFY(firstText.contains(QStringLiteral("Nagłówek pierwszy")));
    QVERIFY(secondText.contains(QStringLiteral("Szkoła Druga")));
    QVERIFY(!secondText.contains(QStringLiteral("Szkoła Pierwsza")));
    QVERIFY(!secondText.contains(QStringLiteral("Nagłówek pierwszy")));
    QVERIFY(LastLine(PdfPageTexts(second).first()) != QStringLiteral("1"));
}

void TestPrintReport::pageRangeThroughTheCupsPrinter()
{
    const QDir out(qEnvironmentVariable("VIALTO_TEST_CUPS_PDF_DIR"));
    const QStringList before = PrintedPdf::In(out.path());
    m_session.m_onPreview = [](QWidget *preview) {
        PrintmillAnswerPrintDialog(1, 2, 3, nullptr);
        ClickPrint(preview);
    };
    PrintReport(LongReport().constData(), "Lewy", "Prawy", 1, 0);

    const QString printed = PrintedPdf::WaitForNew(out.path(), before, 120000);
    QVERIFY2(!printed.isEmpty(), "no new PDF from the test printer");
    const int pages = PrintedPdf::Pages(printed);
    QFile::remove(printed);
    QCOMPARE(pages, 2);
}

void TestPrintReport::refusedJobIsReportedInThePreview()
{
    const QByteArray refusing = qgetenv("VIALTO_TEST_CUPS_REFUSING_PRINTER");
    if (refusing.isEmpty())
        QSKIP("no refusing test printer (scripts/services/cups.sh)");
    m_session.m_onPreview = [&refusing](QWidget *preview) {
        PrintmillAnswerPrintDialogWithPrinter(1, 0, 0, refusing.constData());
        ClickPrint(preview);
    };
    PrintReport(ResultSheet().constData(), "", "", 0, 1);
    QCOMPARE(m_session.m_windowsShown.count(QStringLiteral("PrintRefused")), 1);
    QVERIFY2(m_session.m_refusal.contains(QStringLiteral("not accepting jobs")), qPrintable(m_session.m_refusal));
    // translate.dat beside the program translates the sentence; the print system's reason stays.
    QVERIFY2(m_session.m_refusal.startsWith(QStringLiteral("Raport nie został wydrukowany.\n")),
             qPrintable(m_session.m_refusal));

    // A print system that takes the job says nothing.
    const QByteArray keeping = qgetenv("VIALTO_TEST_CUPS_KEEP_PRINTER");
    if (keeping.isEmpty())
        return;
    m_session = Session();
    m_session.m_onPreview = [&keeping](QWidget *preview) {
        PrintmillAnswerPrintDialogWithPrinter(1, 0, 0, keeping.constData());
        ClickPrint(preview);
    };
    PrintReport(ResultSheet().constData(), "", "", 0, 1);
    QVERIFY(m_session.m_windowsShown.contains(QStringLiteral("TPreviewForm")));
    QVERIFY(!m_session.m_windowsShown.contains(QStringLiteral("PrintRefused")));
}

void TestPrintReport::cancelWhileBuildingShowsNoPreview()
{
    m_session.m_onProgress = [](QWidget *progress) {
        QTest::mouseClick(progress->findChild<QPushButton *>(QStringLiteral("CancelButton")), Qt::LeftButton);
    };
    PrintReport(LongReport().constData(), "", "", 0, 1);
    QCOMPARE(m_session.m_windowsShown, QStringList{QStringLiteral("TPrnStatusForm")});
}

void TestPrintReport::previewTranslatedFromTheProgramFolder()
{
    // translate.dat lies beside this test program, as it would beside the program.
    QString title, fitPage, twoPages, close, print;
    m_session.m_onPreview = [&](QWidget *preview) {
        title = preview->windowTitle();
        fitPage = preview->findChild<QComboBox *>(QStringLiteral("ZoomBox"))->itemText(0);
        twoPages = preview->findChild<QToolButton *>(QStringLiteral("TwoPageBut"))->toolTip();
        close = preview->findChild<QPushButton *>(QStringLiteral("Button1"))->text();
        print = preview->findChild<QToolButton *>(QStringLiteral("SpeedButton1"))->toolTip();
    };
    PrintReport(ResultSheet().constData(), "", "", 0, 0);
    QCOMPARE(title, QStringLiteral("Print Preview"));         // an empty value keeps the caption
    QCOMPARE(fitPage, QStringLiteral("Dopasuj całą stronę")); // the first line, in other letter case
    QCOMPARE(twoPages, QStringLiteral("Dwie strony obok siebie"));
    QCOMPARE(close, QStringLiteral("&Zamknij"));
    QCOMPARE(print, QStringLiteral("Print"));
}

QTEST_MAIN(TestPrintReport)
#include "tst_report.moc"
