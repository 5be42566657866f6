// The print preview window driven as a user would: buttons, keys, mouse clicks on the page.
#include "ComponentTranslator.h"
#include "PrintedPdf.h"
#include "ReportPager.h"
#include "TPreviewForm.h"
#include "TestHooks.h"
#include "Translations.h"
#include "ZoomRules.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {
QString ReportOfPages(int paragraphs)
{
    QString html = QStringLiteral("<html><body><h1>Arkusz wyników</h1>");
    for (int i = 1; i <= paragraphs; ++i)
        html += QStringLiteral("<p>Pytanie %1: odpowiedź zaznaczona przez zdającego.</p>").arg(i);
    return html + QStringLiteral("</body></html>");
}

std::unique_ptr<QPrinter> A4Printer()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setResolution(ReportPager::PictureDpi());
    return printer;
}

// Runs a test's reaction to one modal window of the library.
std::function<void(const QString &, QWidget *)> g_onWindow;
void OnWindow(void *, const char *name, void *window)
{
    if (g_onWindow)
        g_onWindow(QString::fromLatin1(name), static_cast<QWidget *>(window));
}

} // namespace

class TestPreviewForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstOfThreePages();
    void onePageDisablesPaging();
    void zoomClicksGrowAndShrinkWithinLimits();
    void zoomLabelFollowsFits();
    void twoPageViewEndsWithAFixedScale();
    void goToPageBeyondTheCountShowsTheLast();
    void cancelWhileBuildingReportsCancelled();
    void panDragScrollsTheView();
    void printsRangeThenAllPages();
    void translatesItsOwnTexts();
    void hintOfTheControlUnderTheMouseInTheStatusBar();

private:
    TPreviewForm &OpenPreview(int paragraphs);
    template <typename T>
    T *Control(const char *name)
    {
        T *control = m_form->findChild<T *>(QLatin1String(name));
        if (!control)
            qFatal("control %s missing", name);
        return control;
    }

    std::unique_ptr<QTextDocument> m_document;
    std::unique_ptr<ReportPager> m_pager;
    std::unique_ptr<TPreviewForm> m_form;
};

void TestPreviewForm::init()
{
    g_onWindow = nullptr;
    TestHooks::SetWindowHook(&OnWindow, nullptr);
}

void TestPreviewForm::cleanup()
{
    m_form.reset();
    m_pager.reset();
    m_document.reset();
    TestHooks::SetWindowHook(nullptr, nullptr);
    g_onWindow = nullptr;
}

TPreviewForm &TestPreviewForm::OpenPreview(int paragraphs)
{
    m_document = std::make_unique<QTextDocument>();
    m_document->setHtml(ReportOfPages(paragraphs));
    m_pager = std::make_unique<ReportPager>(*m_document, ReportPager::Bands{});
    bool cancelled = true;
    m_form = std::make_unique<TPreviewForm>(nullptr, *m_pager, A4Printer(), cancelled);
    if (cancelled)
        qFatal("building the pages was cancelled");
    m_form->show();
    if (!QTest::qWaitForWindowExposed(m_form.get()))
        qFatal("preview not shown");
    return *m_form;
}

void TestPreviewForm::firstOfThreePages()
{
    TPreviewForm &form = OpenPreview(100);
    QCOMPARE(form.PageCount(), 3);
    QCOMPARE(Control<QLabel>("CurPageLabel")->text(), QStringLiteral("1 / 3"));
    QCOMPARE(Control<QLabel>("HintLabel")->text(), QStringLiteral("Hint Label"));
    QVERIFY(!Control<QToolButton>("FirstPageSpeed")->isEnabled());
    QVERIFY(!Control<QToolButton>("PrevPageSpeed")->isEnabled());
    QVERIFY(Control<QToolButton>("NextPageSpeed")->isEnabled());
    QVERIFY(Control<QToolButton>("LastPageSpeed")->isEnabled());

    auto *zoomBox = Control<QComboBox>("ZoomBox");
    zoomBox->setFocus();
    QTest::keyClick(zoomBox, Qt::Key_PageUp);
    QCOMPARE(form.PageIndex(), 0);
    QTest::keyClick(zoomBox, Qt::Key_PageDown);
    QCOMPARE(form.PageIndex(), 1);
    QCOMPARE(zoomBox->currentIndex(), 0); // the page keys never move the zoom list
    QCOMPARE(Control<QLabel>("CurPageLabel")->text(), QStringLiteral("2 / 3"));

    QTest::mouseClick(Control<QToolButton>("LastPageSpeed"), Qt::LeftButton);
    QCOMPARE(form.PageIndex(), 2);
    QVERIFY(!Control<QToolButton>("NextPageSpeed")->isEnabled());
    QTest::keyClick(&form, Qt::Key_PageDown);
    QCOMPARE(form.PageIndex(), 2);
    QTest::mouseClick(Control<QToolButton>("FirstPageSpeed"), Qt::LeftButton);
    QCOMPARE(Control<QLabel>("CurPageLabel")->text(), QStringLiteral("1 / 3"));

    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(form.isVisible()); // only Close or the close box end the preview
    QTest::mouseClick(Control<QPushButton>("Button1"), Qt::LeftButton);
    QVERIFY(!form.isVisible());
}

void TestPreviewForm::onePageDisablesPaging()
{
    TPreviewForm &form = OpenPreview(3);
    QCOMPARE(form.PageCount(), 1);
    for (const char *name :
         {"FirstPageSpeed", "PrevPageSpeed", "NextPageSpeed", "LastPageSpeed", "PageNumSpeed", "TwoPageBut"})
        QVERIFY2(!Control<QToolButton>(name)->isEnabled(), name);
    QCOMPARE(Control<QLabel>("CurPageLabel")->text(), QStringLiteral("1 / 1"));
}

void TestPreviewForm::zoomClicksGrowAndShrinkWithinLimits()
{
    TPreviewForm &form = OpenPreview(3);
    auto *zoomBox = Control<QComboBox>("ZoomBox");
    auto *page = Control<QWidget>("PB1");
    zoomBox->setCurrentIndex(6); // "100%"
    QCOMPARE(form.Zoom(), 1.0);
    QCOMPARE(Control<QLabel>("ZoomLabel")->text(), QStringLiteral("100%"));
    auto *view = Control<QScrollArea>("ScrollBox1");
    for (double expected : {1.5, 2.25, 3.375, 5.0625, 5.0625}) {
        // A point three quarters across and down the page comes to the middle of the view.
        const QPoint clicked(page->width() * 3 / 4, page->height() * 3 / 4);
        const double fx = double(clicked.x()) / page->width();
        QTest::mouseClick(page, Qt::LeftButton, {}, clicked);
        QCOMPARE(form.Zoom(), expected);
        QCOMPARE(zoomBox->currentIndex(), 2);
        const int wanted = int(page->width() * fx) - view->width() / 2;
        QCOMPARE(view->horizontalScrollBar()->value(), qBound(0, wanted, view->horizontalScrollBar()->maximum()));
    }
    QCOMPARE(page->width(), int(96 * 5.0625 * form.Pages().Geometry().m_paper.width() / 96));

    zoomBox->setCurrentIndex(3); // "25%"
    for (double expected : {0.25 / 1.5, 0.25 / 2.25, 0.25 / 3.375, 0.25 / 3.375}) {
        QTest::mouseClick(page, Qt::RightButton, {}, QPoint(10, 10));
        QVERIFY(qAbs(form.Zoom() - expected) < 1e-9);
    }
    QCOMPARE(Control<QLabel>("ZoomLabel")->text(), QStringLiteral("7%"));
}

void TestPreviewForm::zoomLabelFollowsFits()
{
    TPreviewForm &form = OpenPreview(3);
    QTest::mouseClick(Control<QToolButton>("FitWidthBut"), Qt::LeftButton);
    QCOMPARE(Control<QComboBox>("ZoomBox")->currentIndex(), 1);
    QVERIFY(Control<QToolButton>("FitWidthBut")->isChecked());
    QVERIFY(!Control<QToolButton>("FitPageBut")->isChecked());
    const int viewWidth = Control<QScrollArea>("ScrollBox1")->viewport()->width();
    QVERIFY(qAbs(Control<QWidget>("PagePanel")->width() + 20 - viewWidth) <= 1);
    QCOMPARE(Control<QLabel>("ZoomLabel")->text(), ZoomRules::PercentText(form.Zoom()));

    QTest::mouseClick(Control<QToolButton>("FitPageBut"), Qt::LeftButton);
    QVERIFY(Control<QToolButton>("FitPageBut")->isChecked());
    QVERIFY(!Control<QToolButton>("FitWidthBut")->isChecked());
    QVERIFY(
        qAbs(Control<QWidget>("PagePanel")->height() + 20 - Control<QScrollArea>("ScrollBox1")->viewport()->height())
        <= 1);
    QCOMPARE(Control<QLabel>("ZoomLabel")->text(), ZoomRules::PercentText(form.Zoom()));
}

void TestPreviewForm::twoPageViewEndsWithAFixedScale()
{
    TPreviewForm &form = OpenPreview(100);
    QTest::mouseClick(Control<QToolButton>("TwoPageBut"), Qt::LeftButton);
    QVERIFY(Control<QToolButton>("TwoPageBut")->isChecked());
    QVERIFY(Control<QWidget>("PagePanel2")->isVisible());
    QTest::keyClick(&form, Qt::Key_PageDown);
    QCOMPARE(form.PageIndex(), 1); // still one page at a time

    Control<QComboBox>("ZoomBox")->setCurrentIndex(6);
    QVERIFY(Control<QToolButton>("OnePageBut")->isChecked());
    QVERIFY(!Control<QWidget>("PagePanel2")->isVisible());
}

void TestPreviewForm::goToPageBeyondTheCountShowsTheLast()
{
    TPreviewForm &form = OpenPreview(100);
    QCOMPARE(form.PageCount(), 3);
    int shownValue = 0;
    g_onWindow = [&](const QString &name, QWidget *window) {
        if (name != QLatin1String("TGoPageForm"))
            return;
        auto *pageNum = window->findChild<QDoubleSpinBox *>(QStringLiteral("PageNum"));
        shownValue = int(pageNum->value());
        QCOMPARE(pageNum->maximum(), 3.0);
        pageNum->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(pageNum, QStringLiteral("99"));
        QTest::keyClick(pageNum, Qt::Key_Return);
    };
    QTest::mouseClick(Control<QToolButton>("PageNumSpeed"), Qt::LeftButton);
    QCOMPARE(shownValue, 1);
    QCOMPARE(form.PageIndex(), 2);
    QCOMPARE(Control<QLabel>("CurPageLabel")->text(), QStringLiteral("3 / 3"));
    QVERIFY(!Control<QToolButton>("NextPageSpeed")->isEnabled());
}

void TestPreviewForm::cancelWhileBuildingReportsCancelled()
{
    QStringList statusTexts;
    g_onWindow = [&](const QString &name, QWidget *window) {
        if (name != QLatin1String("TPrnStatusForm"))
            return;
        statusTexts << window->findChild<QLabel *>(QStringLiteral("StatusLabel"))->text();
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("CancelButton")), Qt::LeftButton);
    };
    QTextDocument document;
    document.setHtml(ReportOfPages(100));
    const ReportPager pager(document, {});
    bool cancelled = false;
    TPreviewForm form(nullptr, pager, A4Printer(), cancelled);
    QVERIFY(cancelled);
    QCOMPARE(statusTexts, QStringList{QStringLiteral("Formatowanie...")});
    QVERIFY(form.PageCount() < 3);
}

void TestPreviewForm::panDragScrollsTheView()
{
    TPreviewForm &form = OpenPreview(3);
    Control<QComboBox>("ZoomBox")->setCurrentIndex(9); // "200%": the page is larger than the view
    QTest::mouseClick(Control<QToolButton>("HandCursorBut"), Qt::LeftButton);
    QVERIFY(!Control<QToolButton>("ZoomCursorBut")->isChecked());
    auto *page = Control<QWidget>("PB1");
    QScrollBar *down = Control<QScrollArea>("ScrollBox1")->verticalScrollBar();
    const int before = down->value();
    QTest::mousePress(page, Qt::LeftButton, {}, QPoint(100, 300));
    QTest::mouseMove(page, QPoint(100, 200));
    QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(100, 200));
    QCOMPARE(down->value(), before + 100);
    QCOMPARE(form.Zoom(), 2.0); // panning never zooms
}

void TestPreviewForm::printsRangeThenAllPages()
{
    TPreviewForm &form = OpenPreview(100);
    QTemporaryDir folder;
    const QString range = folder.filePath(QStringLiteral("range.pdf"));
    const QString all = folder.filePath(QStringLiteral("all.pdf"));
    QStringList statusTexts;
    g_onWindow = [&](const QString &name, QWidget *window) {
        if (name == QLatin1String("TPrnStatusForm"))
            statusTexts << window->findChild<QLabel *>(QStringLiteral("StatusLabel"))->text();
    };
    TestHooks::SetPrintDialogAnswer({true, 2, 3, range});
    QTest::mouseClick(Control<QToolButton>("SpeedButton1"), Qt::LeftButton);
    TestHooks::SetPrintDialogAnswer({true, 0, 0, all});
    QTest::mouseClick(Control<QToolButton>("SpeedButton1"), Qt::LeftButton);
    TestHooks::SetPrintDialogAnswer({false, 0, 0, folder.filePath(QStringLiteral("none.pdf"))});
    QTest::mouseClick(Control<QToolButton>("SpeedButton1"), Qt::LeftButton);

    QCOMPARE(PrintedPdf::Pages(range), 2);
    QCOMPARE(PrintedPdf::Pages(all), 3);
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("none.pdf"))));
    QVERIFY(form.isVisible()); // the preview stays open after printing
    QCOMPARE(statusTexts.size(), 2);
}

void TestPreviewForm::translatesItsOwnTexts()
{
    TPreviewForm &form = OpenPreview(3);
    const Translations list = Translations::FromBytes(QByteArray("Print Preview=\n"
                                                                 "FIT TO PAGE=Ca\xb3"
                                                                 "a strona\n"
                                                                 "Display Two Pages side by side=Dwie strony\n"
                                                                 "&Close=&Zamknij\n"),
                                                      QLocale(QStringLiteral("pl_PL")));
    ComponentTranslator::TranslateComponent(&form, list);
    QCOMPARE(form.windowTitle(), QStringLiteral("Print Preview"));
    QCOMPARE(Control<QComboBox>("ZoomBox")->itemText(0), QStringLiteral("Cała strona"));
    QCOMPARE(Control<QToolButton>("FitPageBut")->toolTip(), QStringLiteral("Cała strona"));
    QCOMPARE(Control<QToolButton>("TwoPageBut")->toolTip(), QStringLiteral("Dwie strony"));
    QCOMPARE(Control<QPushButton>("Button1")->text(), QStringLiteral("&Zamknij"));
    QCOMPARE(Control<QToolButton>("FitWidthBut")->toolTip(), QStringLiteral("Fit to Width"));
}

void TestPreviewForm::hintOfTheControlUnderTheMouseInTheStatusBar()
{
    TPreviewForm &form = OpenPreview(3);
    ComponentTranslator::TranslateComponent(&form,
                                            Translations::FromBytes(QByteArray("Fit to Width=Do szeroko\x9c"
                                                                               "ci\n"),
                                                                    QLocale(QStringLiteral("pl_PL"))));
    QTest::mouseMove(Control<QToolButton>("FitWidthBut"));
    QTRY_COMPARE(Control<QLabel>("HintLabel")->text(), QStringLiteral("Do szerokości"));
    QTest::mouseMove(Control<QWidget>("PB1"), QPoint(5, 5));
    QTRY_COMPARE(Control<QLabel>("HintLabel")->text(), QStringLiteral("Page View"));
}

QTEST_MAIN(TestPreviewForm)
#include "tst_preview.moc"
