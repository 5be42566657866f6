// Pages made to hang, crash or read files, in every place that lays out a page from outside:
// the advert window, the print preview and the PDF export of the school's tool. Each ends
// quickly with the page itself or its missing-page case or stand-in, and no file that a page
// names is opened (watched with strace).
#include "LearnFixture.h"

#include "HtmlView.h"
#include "TReklamaForm.h"

#include <PageCheck.h>
#include <ReportPager.h>
#include <ResultFiles.h>
#include <TForma.h>
#include <TPreviewForm.h>

#include <QElapsedTimer>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QString Repeated(const QString &part, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

QString Page(const QString &body)
{
    return QStringLiteral("<html><body><p>Oferta szkoły</p>") + body + QStringLiteral("</body></html>");
}

QString NestedTables(int depth)
{
    return Page(Repeated(QStringLiteral("<table border=\"1\"><tr><td>"), depth) + QStringLiteral("środek")
                + Repeated(QStringLiteral("</td></tr></table>"), depth));
}

// The table of hostile pages, for each place: the page, and the text shown when it is
// accepted (empty when it must be refused).
void HostilePages()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("shown");
    const QString wrapper = Page(QStringLiteral("<p></p>"));
    QTest::newRow("tables nested 8") << NestedTables(8) << QStringLiteral("środek");
    QTest::newRow("tables nested 9") << NestedTables(9) << QString();
    QTest::newRow("tables nested 500") << NestedTables(500) << QString();
    QTest::newRow("tables nested 3000") << NestedTables(3000) << QString();
    QTest::newRow("one word of 1 MiB") << Page(
        QStringLiteral("<p>") + QString(PageCheck::MaxCharacters - wrapper.size(), QLatin1Char('a'))
        + QStringLiteral("</p>")) << QString();
    QTest::newRow("link name of 1 MB") << Page(QStringLiteral("<a href=\"") + QString(1000000, QLatin1Char('k'))
                                               + QStringLiteral(".html\">Kurs</a>"))
                                       << QString();
    QTest::newRow("picture /dev/zero") << Page(QStringLiteral("<img src=\"/dev/zero\"><p>Zdjęcie placu</p>"))
                                       << QStringLiteral("Zdjęcie placu");
    QTest::newRow("picture /etc/passwd") << Page(
        QStringLiteral("<img src=\"file:///etc/passwd\"><img src=\"/etc/passwd\"><p>Zdjęcie auta</p>"))
                                         << QStringLiteral("Zdjęcie auta");
    QTest::newRow("style sheet /dev/zero")
        << QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"/dev/zero\"></head><body>Cennik</body></html>")
        << QStringLiteral("Cennik");
}

constexpr qint64 HangGuardMs = 10000; // a hang guard only: the speed is measured in bench/

std::unique_ptr<QPrinter> PdfPrinter(const QString &file)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setResolution(ReportPager::PictureDpi());
    return printer;
}

QString PdfText(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

} // namespace

class TestHostilePages : public QObject
{
    Q_OBJECT

private slots:
    void advertWindow_data() { HostilePages(); }
    void advertWindow();
    void advertEchoesALongLinkNameCut();
    void preview_data() { HostilePages(); }
    void preview();
    void pdfExport_data() { HostilePages(); }
    void pdfExport();
    void noFileThatAPageNamesIsOpened();

private:
    // How often the file named was opened by a run of the rows in every place, traced.
    static int OpenedUnderStrace(const QStringList &rows, const QByteArray &named);
};

void TestHostilePages::advertWindow()
{
    QFETCH(QString, html);
    QFETCH(QString, shown);
    LearnFixture fixture;
    fixture.Write(QStringLiteral("Dane/Reklama/Reklama.html"), html);
    fixture.Start();
    QElapsedTimer clock;
    clock.start();
    TReklamaForm advert(*fixture.station);
    advert.show();
    QVERIFY(QTest::qWaitForWindowExposed(&advert));
    advert.html()->document()->size(); // laid out whole
    QVERIFY2(clock.elapsed() < HangGuardMs, "hang guard");
    const QString text = advert.html()->toPlainText();
    if (shown.isEmpty())
        QVERIFY2(text.contains(QStringLiteral("Strona niedostępna")) && text.contains(QStringLiteral("Reklama.html")),
                 qPrintable(text.left(300)));
    else
        QVERIFY2(text.contains(shown), qPrintable(text.left(300)));
}

void TestHostilePages::advertEchoesALongLinkNameCut()
{
    LearnFixture fixture;
    const QString name = QString(2000, QLatin1Char('k')) + QStringLiteral(".html");
    fixture.Write(QStringLiteral("Dane/Reklama/Reklama.html"),
                  Page(QStringLiteral("<a href=\"%1\">Kurs</a>").arg(name)));
    fixture.Start();
    TReklamaForm advert(*fixture.station);
    advert.show();
    QVERIFY(QTest::qWaitForWindowExposed(&advert));
    emit advert.html()->anchorClicked(QUrl(name));
    const QString text = advert.html()->toPlainText();
    QVERIFY2(text.contains(QStringLiteral("Nie ma strony „") + QString(PageCheck::MaxEchoedName - 1, QLatin1Char('k'))
                           + QChar(0x2026) + QStringLiteral("”")),
             qPrintable(text.left(300)));
}

void TestHostilePages::preview()
{
    QFETCH(QString, html);
    QFETCH(QString, shown);
    const QTemporaryDir folder;
    QElapsedTimer clock;
    clock.start();
    ReportHeaderSettings settings;
    TForma host(settings);
    host.LoadReport(html);
    const ReportPager pager(host.Report(), ReportPager::Bands{});
    bool cancelled = true;
    {
        TPreviewForm preview(nullptr, pager, PdfPrinter(folder.filePath(QStringLiteral("p.pdf"))), cancelled);
        QVERIFY(!cancelled);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QCOMPARE(preview.PageCount(), 1);
    }
    QVERIFY2(clock.elapsed() < HangGuardMs, "hang guard");
    const QString text = host.Report().toPlainText();
    QVERIFY2(text.contains(shown.isEmpty() ? QStringLiteral("Arkusz nie może być wydrukowany") : shown),
             qPrintable(text.left(300)));

    // Printed as the preview prints it.
    const QString printed = folder.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    QCOMPARE(pager.Print(printer, 1, 1, nullptr).m_kind, PrintOutcome::Printed);
    QVERIFY(PdfText(printed).contains(shown.isEmpty() ? QStringLiteral("Arkusz nie może być wydrukowany") : shown));
}

void TestHostilePages::pdfExport()
{
    QFETCH(QString, html);
    QFETCH(QString, shown);
    const QTemporaryDir folder;
    StoredResult result;
    result.id = 7;
    result.imie = QStringLiteral("Anna");
    result.nazwisko = QStringLiteral("Nowak");
    result.dataGodz = QDateTime(QDate(2026, 3, 2), QTime(9, 30));
    result.bledne = 2;
    result.zdany = true;
    result.wynik = html;
    const QString file = folder.filePath(QStringLiteral("wyniki.pdf"));
    QElapsedTimer clock;
    clock.start();
    ResultFiles::WriteFile(file, ResultFiles::Pdf({result}));
    QVERIFY2(clock.elapsed() < HangGuardMs, "hang guard");
    const QString text = PdfText(file);
    if (shown.isEmpty())
        QVERIFY2(text.contains(QStringLiteral("Zapisanego arkusza nie można pokazać"))
                     && text.contains(QStringLiteral("Anna Nowak")) && text.contains(QStringLiteral("odpowiedzi: 2")),
                 qPrintable(text.left(300)));
    else
        QVERIFY2(text.contains(shown), qPrintable(text.left(300)));
    // The HTML export gives the same stand-in in place of the sheet.
    const QString exported = QString::fromUtf8(ResultFiles::Html({result}));
    QCOMPARE(exported.contains(QStringLiteral("Zapisanego arkusza nie można pokazać")), shown.isEmpty());
}

// The names a page gives are never opened. glibc reads /etc/passwd itself when a Qt program
// starts, so the hostile pages are compared with harmless pages taking the same roads.
int TestHostilePages::OpenedUnderStrace(const QStringList &rows, const QByteArray &named)
{
    const QTemporaryDir folder;
    const QString log = folder.filePath(QStringLiteral("openat.log"));
    QStringList arguments{QStringLiteral("-f"),
                          QStringLiteral("-e"),
                          QStringLiteral("trace=openat"),
                          QStringLiteral("-o"),
                          log,
                          QCoreApplication::applicationFilePath()};
    for (const QString &row : rows) {
        for (const char *place : {"advertWindow", "preview", "pdfExport"})
            arguments << QString::fromLatin1(place) + QLatin1Char(':') + row;
    }
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral("strace"), arguments);
    if (!run.waitForFinished(120000) || run.exitCode() != 0) {
        qWarning("%s", run.readAll().right(2000).constData());
        return -1;
    }
    QFile opened(log);
    if (!opened.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray calls = opened.readAll();
    if (!calls.contains("Reklama.html")) // the trace must see the pages being read
        return -1;
    return static_cast<int>(calls.count("\"" + named + "\""));
}

void TestHostilePages::noFileThatAPageNamesIsOpened()
{
    const QStringList harmless{QStringLiteral("tables nested 8")};
    const QStringList hostile{QStringLiteral("picture /dev/zero"), QStringLiteral("picture /etc/passwd"),
                              QStringLiteral("style sheet /dev/zero")};
    QCOMPARE(OpenedUnderStrace(hostile, "/dev/zero"), 0);
    const int passwdByTheSystem = OpenedUnderStrace(harmless, "/etc/passwd");
    QVERIFY(passwdByTheSystem >= 0);
    QCOMPARE(OpenedUnderStrace(hostile, "/etc/passwd"), passwdByTheSystem);
}

QTEST_MAIN(TestHostilePages)
#include "tst_hostilepages.moc"
