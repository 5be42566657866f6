// The rule hint window and the advert window on a program folder of the test's own: their
// controls, the pages they show, pictures through the view's requests, links, and closing.
#include "LearnFixture.h"

#include "FlatButton.h"
#include "HtmlView.h"
#include "TPodpowiedzForm.h"
#include "TReklamaForm.h"

#include <MouseDrag.h>

#include <QLabel>
#include <QMouseEvent>
#include <QTextDocument>

#include <map>

namespace {

// Rules and pictures of the test's own, by resource name; names asked for are recorded.
struct Rules
{
    std::map<QString, QByteArray> items;
    QStringList asked;

    Rules()
    {
        items[QStringLiteral("HTML_1")] = "<p class=\"n\">Zasada 1</p>\r\n<p class=\"z\">Znaki ostrzegawcze.</p>\r\n"
                                          "<p class=\"i\"><img src=\"1_1.jpg\"> <img src=\"1_2.jpg\"> "
                                          "<img src=\"1_3.jpg\"></p>";
        items[QStringLiteral("HTML_8")] = "<p class=\"n\">Zasada 8</p>\r\n<p class=\"z\">Autostrada, zob. "
                                          "<a href=\"7.html\">zasad\xEA 7</a>.</p>";
        items[QStringLiteral("HTML_7")] =
            "<p class=\"n\">Zasada 7</p>\r\n<p class=\"z\">Zob. <a href=\"20.html\">20</a></p>";
        items[QStringLiteral("HTML_20")] = "<p class=\"n\">Zasada 20</p>\r\n<p class=\"z\">Pierwsze\xF1stwo.</p>";
        items[QStringLiteral("JPEG_1_1")] = LearnFixture::Jpeg(Qt::red);
        items[QStringLiteral("JPEG_1_2")] = LearnFixture::Jpeg(Qt::green);
        items[QStringLiteral("JPEG_1_3")] = LearnFixture::Jpeg(Qt::blue);
    }

    HintPage::Resources Loader()
    {
        return [this](const QString &name) -> std::optional<QByteArray> {
            asked << name;
            const auto found = items.find(name);
            return found == items.end() ? std::nullopt : std::optional<QByteArray>(found->second);
        };
    }
};

QColor ColourOf(const QTextDocument *document, const QString &source)
{
    return document->resource(QTextDocument::ImageResource, QUrl(source)).value<QImage>().pixelColor(5, 5);
}

bool Near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) < 16 && std::abs(a.green() - b.green()) < 16
        && std::abs(a.blue() - b.blue()) < 16;
}

const QString Template = QStringLiteral("<html><body>\n%text%\n</body></html>");

} // namespace

class TestHintWindows : public QObject
{
    Q_OBJECT

private slots:
    void hintWindowControls();
    void windowsAreDraggedByTitleAndBackground();
    void listPageShowsEveryRuleWithItsPictures();
    void linkShowsOneRuleAndWsteczGoesBack();
    void englishLinkAsksForTheEnglishRule();
    void missingTemplateAndPictureAreNamed();
    void advertWindowControls();
    void advertShowsPagesAndPicturesOfItsFolder();
    void advertLinksGoWhereTheyBelong_data();
    void advertLinksGoWhereTheyBelong();
    void advertClosesByButtonAndKeys_data();
    void advertClosesByButtonAndKeys();
    void missingAdvertPageIsReadable();
};

void TestHintWindows::hintWindowControls()
{
    LearnFixture fixture;
    fixture.Start();
    TPodpowiedzForm hint(*fixture.station);
    QCOMPARE(hint.size(), QSize(620, 455));
    QCOMPARE(hint.CaptionPanel()->text(), QStringLiteral("Wskazówka"));
    QCOMPARE(hint.CaptionPanel()->pos(), QPoint(56, 20));
    QCOMPARE(hint.HTML()->geometry(), QRect(28, 71, 572, 330));
    QCOMPARE(hint.BackButton()->text(), QStringLiteral("Zamknij"));
    QCOMPARE(hint.BackButton()->geometry(), QRect(452, 415, 153, 25));
    QCOMPARE(hint.BackBtn()->text(), QStringLiteral("Wstecz"));
    QCOMPARE(hint.BackBtn()->geometry(), QRect(12, 415, 153, 25));
    QVERIFY(hint.BackBtn()->isHidden());
    QVERIFY(hint.BackBtn()->font().bold());
    QVERIFY(!hint.AppImage()->pixmap().isNull());

    // "Zamknij" ends the modal display with OK, and the window never is the current screen.
    QWidget *screen = fixture.main->CurrentScreen();
    OnNextModalWindow([&](QDialog *) {
        QCOMPARE(fixture.main->CurrentScreen(), screen);
        QTest::mouseClick(hint.BackButton(), Qt::LeftButton);
    });
    QCOMPARE(hint.exec(), int(ModalResult::Ok));
    QCOMPARE(fixture.main->CurrentScreen(), screen);
}

void TestHintWindows::windowsAreDraggedByTitleAndBackground()
{
    LearnFixture fixture;
    fixture.Start();
    TPodpowiedzForm hint(*fixture.station);
    hint.show();
    hint.move(100, 100);
    QVERIFY(QTest::qWaitForWindowExposed(&hint));
    MouseDrag::By(hint.CaptionPanel(), {30, 20});
    QCOMPARE(hint.pos(), QPoint(130, 120));
    MouseDrag::By(hint.AppImage(), {-10, 5});
    QCOMPARE(hint.pos(), QPoint(120, 125));
    MouseDrag::By(hint.BackBtn(), {40, 40});
    QCOMPARE(hint.pos(), QPoint(120, 125));

    TReklamaForm advert(*fixture.station);
    advert.show();
    advert.move(50, 50);
    QVERIFY(QTest::qWaitForWindowExposed(&advert));
    MouseDrag::By(advert.MoveImage(), {25, 15});
    QCOMPARE(advert.pos(), QPoint(75, 65));
}

void TestHintWindows::listPageShowsEveryRuleWithItsPictures()
{
    LearnFixture fixture;
    fixture.Write(QStringLiteral("Dane/Zasady/Zasady.html"), Template);
    fixture.Start();
    Rules rules;
    TPodpowiedzForm hint(*fixture.station, rules.Loader());
    const HintMap map = HintMap::Read(IniDocument::FromBytes("[A12]\nCount=2\n1=1\n2=20\n"));
    hint.SetQuestionKey(QStringLiteral("A12"));
    hint.SetHintMap(map);
    hint.ShowPodp();
    QTextDocument *page = hint.HTML()->document();
    page->size(); // lays the page out, which asks for its pictures
    const QString text = page->toPlainText();
    QVERIFY(text.indexOf(QStringLiteral("Zasada 1")) >= 0);
    QVERIFY(text.indexOf(QStringLiteral("Zasada 20")) > text.indexOf(QStringLiteral("Zasada 1")));
    QVERIFY(text.contains(QStringLiteral("Pierwszeństwo.")));
    QVERIFY(Near(ColourOf(page, QStringLiteral("1_1.jpg")), Qt::red));
    QVERIFY(Near(ColourOf(page, QStringLiteral("1_2.jpg")), Qt::green));
    QVERIFY(Near(ColourOf(page, QStringLiteral("1_3.jpg")), Qt::blue));
    QCOMPARE(rules.asked, (QStringList{"HTML_1", "HTML_20", "JPEG_1_1", "JPEG_1_2", "JPEG_1_3"}));
}

// In rule 8 the link "7.html" shows rule 7 alone with "Wstecz"; a further link does too, and
// "Wstecz" goes straight back to the question's list.
void TestHintWindows::linkShowsOneRuleAndWsteczGoesBack()
{
    LearnFixture fixture;
    fixture.Write(QStringLiteral("Dane/Zasady/Zasady.html"), Template);
    fixture.Start();
    Rules rules;
    TPodpowiedzForm hint(*fixture.station, rules.Loader());
    const HintMap map = HintMap::Read(IniDocument::FromBytes("[5]\nCount=1\n1=8\n"));
    hint.SetQuestionKey(QStringLiteral("5"));
    hint.SetHintMap(map);
    hint.ShowPodp();
    QVERIFY(hint.HTML()->toPlainText().contains(QStringLiteral("Zasada 8")));

    emit hint.HTML()->anchorClicked(QUrl(QStringLiteral("7.html"))); // as a click on the link does
    QVERIFY(hint.HTML()->toPlainText().contains(QStringLiteral("Zasada 7")));
    QVERIFY(!hint.HTML()->toPlainText().contains(QStringLiteral("Zasada 8")));
    QVERIFY(!hint.BackBtn()->isHidden());

    QVERIFY(hint.HTMLHotSpotClick(QStringLiteral("20.html")));
    QVERIFY(hint.HTML()->toPlainText().contains(QStringLiteral("Zasada 20")));

    QTest::mouseClick(hint.BackBtn(), Qt::LeftButton);
    QVERIFY(hint.BackBtn()->isHidden());
    QVERIFY(hint.HTML()->toPlainText().contains(QStringLiteral("Zasada 8")));
    QVERIFY(!hint.HTML()->toPlainText().contains(QStringLiteral("Zasada 20")));
}

void TestHintWindows::englishLinkAsksForTheEnglishRule()
{
    LearnFixture fixture;
    fixture.Write(QStringLiteral("Dane/Zasady/Zasady.html"), Template);
    fixture.Start(Language::English);
    Rules rules;
    rules.items[QStringLiteral("HTML_EN_7")] = "<p class=\"n\">Rule 7</p>";
    TPodpowiedzForm hint(*fixture.station, rules.Loader());
    const HintMap map = HintMap::Read(IniDocument::FromBytes("[5]\nCount=1\n1=8\n"));
    hint.SetQuestionKey(QStringLiteral("5"));
    hint.SetHintMap(map);
    hint.ShowPodp();
    hint.HTMLHotSpotClick(QStringLiteral("7.html"));
    QCOMPARE(rules.asked, (QStringList{"HTML_8", "HTML_EN_7", "HTML_EN_7"}));
    QVERIFY(hint.HTML()->toPlainText().contains(QStringLiteral("Rule 7")));
    // The list is Polish whatever the language.
    hint.BackBtnClick();
    QCOMPARE(rules.asked.last(), QStringLiteral("HTML_8"));
}

void TestHintWindows::missingTemplateAndPictureAreNamed()
{
    LearnFixture fixture;
    fixture.Start();
    Rules rules;
    rules.items.erase(QStringLiteral("JPEG_1_2"));
    TPodpowiedzForm hint(*fixture.station, rules.Loader());
    const HintMap map = HintMap::Read(IniDocument::FromBytes("[5]\nCount=1\n1=1\n"));
    hint.SetQuestionKey(QStringLiteral("5"));
    hint.SetHintMap(map);
    hint.ShowPodp();
    QTextDocument *page = hint.HTML()->document();
    page->size();
    QVERIFY(page->toPlainText().contains(QStringLiteral("Brak szablonu strony wskazówek: Dane/Zasady/Zasady.html.")));
    QVERIFY(page->toPlainText().contains(QStringLiteral("Zasada 1")));
    const QImage stand = page->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("1_2.jpg"))).value<QImage>();
    QCOMPARE(stand, HtmlView::MissingPicture(QStringLiteral("1_2.jpg")));
    QVERIFY(Near(ColourOf(page, QStringLiteral("1_3.jpg")), Qt::blue));
}

void TestHintWindows::advertWindowControls()
{
    LearnFixture fixture;
    fixture.Start();
    TReklamaForm advert(*fixture.station);
    QCOMPARE(advert.size(), QSize(715, 595));
    QCOMPARE(advert.Caption()->text(), QStringLiteral("Nasza oferta"));
    QCOMPARE(advert.windowTitle(), QStringLiteral("Nasza oferta"));
    QCOMPARE(advert.html()->geometry(), QRect(12, 67, 689, 510));
    QCOMPARE(advert.OkButton()->text(), QStringLiteral("Zamknij"));
    QCOMPARE(advert.OkButton()->geometry(), QRect(592, 22, 111, 26));
    QVERIFY(!advert.OkButton()->isHidden());
    QCOMPARE(advert.VisibleButtons(), QStringList{QStringLiteral("Zamknij")});
    QVERIFY(advert.Message()->isHidden() || advert.Message()->text().isEmpty());
    QCOMPARE(advert.MoveImage()->width(), 714);
}

void TestHintWindows::advertShowsPagesAndPicturesOfItsFolder()
{
    LearnFixture fixture;
    fixture.Write(QStringLiteral("Dane/Reklama/Reklama.html"),
                  QStringLiteral("<h1>Nasza oferta</h1><img src=\"okładka.jpg\"><a href=\"kurs.html\">Kurs</a>"));
    fixture.Write(QStringLiteral("Dane/Reklama/kurs.html"), QStringLiteral("<h1>Kurs i lekcje jazdy</h1>"));
    fixture.WriteBytes(QStringLiteral("Dane/Reklama/okładka.jpg"), LearnFixture::Jpeg(Qt::green));
    fixture.Start();
    TReklamaForm advert(*fixture.station);
    advert.FormShow();
    QTextDocument *page = advert.html()->document();
    page->size();
    QVERIFY(page->toPlainText().contains(QStringLiteral("Nasza oferta")));
    QVERIFY(Near(ColourOf(page, QStringLiteral("okładka.jpg")), Qt::green));

    emit advert.html()->anchorClicked(QUrl(QStringLiteral("kurs.html")));
    QVERIFY(advert.html()->toPlainText().contains(QStringLiteral("Kurs i lekcje jazdy")));
    QVERIFY(fixture.openedUrls.isEmpty());
    // Each showing starts at the start page.
    advert.FormShow();
    QVERIFY(advert.html()->toPlainText().contains(QStringLiteral("Nasza oferta")));
}

void TestHintWindows::advertLinksGoWhereTheyBelong_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("opened"); // handed to the desktop, empty for none
    QTest::addColumn<QString>("shows");
    QTest::newRow("http") << "http://szkola.example/"
                          << "http://szkola.example/"
                          << "Start";
    QTest::newRow("HTTPS in capitals") << "HTTPS://szkola.example/kurs"
                                       << "https://szkola.example/kurs"
                                       << "Start";
    QTest::newRow("mailto") << "mailto:biuro@szkola.example"
                            << "mailto:biuro@szkola.example"
                            << "Start";
    QTest::newRow("page naming a web address") << "kurs.html?z=http://x.example"
                                               << ""
                                               << "Kurs";
    QTest::newRow("out of the folder") << "../Nauka/Podstawy.ini"
                                       << ""
                                       << "Strona niedostępna";
    QTest::newRow("javascript") << "javascript:alert(1)"
                                << ""
                                << "Start";
}

void TestHintWindows::advertLinksGoWhereTheyBelong()
{
    QFETCH(QString, target);
    QFETCH(QString, opened);
    QFETCH(QString, shows);
    LearnFixture fixture;
    fixture.Write(QStringLiteral("Dane/Reklama/Reklama.html"), QStringLiteral("<p>Start</p>"));
    fixture.Write(QStringLiteral("Dane/Reklama/kurs.html"), QStringLiteral("<p>Kurs</p>"));
    fixture.Write(QStringLiteral("Dane/Nauka/Podstawy.ini"), QStringLiteral("[Podstawy]\nPodst1=poza\n"));
    fixture.Start();
    TReklamaForm advert(*fixture.station);
    advert.FormShow();
    QVERIFY(advert.htmlHotSpotClick(target));
    QCOMPARE(fixture.openedUrls.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(fixture.openedUrls.first(), QUrl(opened));
    QVERIFY2(advert.html()->toPlainText().contains(shows), qPrintable(advert.html()->toPlainText()));
}

void TestHintWindows::advertClosesByButtonAndKeys_data()
{
    QTest::addColumn<int>("key"); // 0: the button
    QTest::addColumn<int>("result");
    QTest::newRow("Zamknij") << 0 << int(ModalResult::Ok);
    QTest::newRow("F1") << int(Qt::Key_F1) << int(ModalResult::Yes);
    QTest::newRow("F2") << int(Qt::Key_F2) << int(ModalResult::No);
}

void TestHintWindows::advertClosesByButtonAndKeys()
{
    QFETCH(int, key);
    QFETCH(int, result);
    LearnFixture fixture;
    fixture.Start();
    TReklamaForm advert(*fixture.station);
    OnNextModalWindow([&](QDialog *window) {
        QCOMPARE(window, &advert);
        if (key)
            QTest::keyClick(window, Qt::Key(key));
        else
            QTest::mouseClick(advert.OkButton(), Qt::LeftButton);
    });
    QCOMPARE(advert.exec(), result);
}

void TestHintWindows::missingAdvertPageIsReadable()
{
    LearnFixture fixture;
    fixture.Start();
    TReklamaForm advert(*fixture.station);
    advert.FormShow();
    QVERIFY(advert.html()->toPlainText().contains(
        QStringLiteral("Nie ma strony „Reklama.html” w katalogu Dane/Reklama/.")));
    const QImage missing = advert.htmlImageRequest(QStringLiteral("brak.jpg"));
    QVERIFY(missing.isNull()); // the view draws its note in its place
}

QTEST_MAIN(TestHintWindows)
#include "tst_windows.moc"
