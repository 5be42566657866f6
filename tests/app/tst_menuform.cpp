#include "MainFormFixture.h"

#include "FlatButton.h"
#include "LinkLabel.h"
#include "PictureFile.h"
#include "Pictures.h"
#include "ProgramOptions.h"
#include "TKlawiaturaEgzaminacyjnaForm.h"
#include "TMenuForm.h"
#include "TSplashScreenForm.h"

#include <QEnterEvent>
#include <QFile>
#include <QPointer>
#include <QTimer>

class TestMenuForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void egzaminSetsCategoryAndNaukaLeavesIt_data();
    void egzaminSetsCategoryAndNaukaLeavesIt();
    void endButtonClosesMainWindowWithoutQuestion();
    void linksOpenTheConfiguredAddresses();
    void addressesShowAsBoundedPlainText_data();
    void addressesShowAsBoundedPlainText();
    void logoAreaOpensWebAddressOnlyAtBannerStart_data();
    void logoAreaOpensWebAddressOnlyAtBannerStart();
    void linksTurnRedUnderTheMouse();
    void languageChoiceOpensFreshMenu();
    void splashRefusesToClose();
    void programOptions_data();
    void programOptions();
    void picturesAreBuiltIn_data();
    void picturesAreBuiltIn();
    void pictureFileRejectsDamagedData_data();
    void pictureFileRejectsDamagedData();
    void endButtonUnderKeypadPictureClosesBoth();

private:
    InstallationSettings m_settings; // a school's own addresses
};

void TestMenuForm::initTestCase()
{
    m_settings.webAddress = QStringLiteral("https://szkola.example.pl/");
    m_settings.emailAddress = QStringLiteral("biuro@szkola.example.pl");
}

void TestMenuForm::egzaminSetsCategoryAndNaukaLeavesIt_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("opens");
    QTest::newRow("EGZAMIN from 0") << "cxButton1" << 0 << 2 << "TEgzaminIntroForm";
    QTest::newRow("EGZAMIN from 5") << "cxButton1" << 5 << 2 << "TEgzaminIntroForm";
    QTest::newRow("NAUKA from 0") << "cxButton2" << 0 << 0 << "TNaukaMenuForm";
    QTest::newRow("NAUKA from 5") << "cxButton2" << 5 << 5 << "TNaukaMenuForm";
}

void TestMenuForm::egzaminSetsCategoryAndNaukaLeavesIt()
{
    QFETCH(QString, button);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QString, opens);
    MainFormFixture fixture;
    auto *menu = qobject_cast<TMenuForm *>(fixture.main->CurrentScreen());
    QVERIFY(menu);
    fixture.main->GetStation().State().category = Category::FromIndex(before);

    QTest::mouseClick(menu->findChild<FlatButton *>(button), Qt::LeftButton);

    QCOMPARE(fixture.main->GetStation().Category().Index(), after);
    QCOMPARE(fixture.main->CurrentScreen()->objectName(), opens);
    QVERIFY(MessageWindowAnswers().ShownWindows().isEmpty());
}

void TestMenuForm::endButtonClosesMainWindowWithoutQuestion()
{
    MainFormFixture fixture;
    fixture.main->show();
    auto *menu = qobject_cast<TMenuForm *>(fixture.main->CurrentScreen());
    QCOMPARE(menu->BackButton()->text(), QStringLiteral("ZAKOŃCZ PROGRAM"));
    QCOMPARE(menu->BackButton()->geometry(), QRect(448, 415, 157, 25));
    QTest::mouseClick(menu->BackButton(), Qt::LeftButton);
    QVERIFY(!fixture.main->isVisible());
    QVERIFY(MessageWindowAnswers().ShownWindows().isEmpty());
}

void TestMenuForm::linksOpenTheConfiguredAddresses()
{
    QList<QUrl> opened;
    Station::Services devices;
    devices.openUrl = [&](const QUrl &url) { opened << url; };
    MainFormFixture fixture({}, m_settings, devices);
    auto *menu = qobject_cast<TMenuForm *>(fixture.main->CurrentScreen());
    QCOMPARE(menu->WebLabel()->text(), QStringLiteral("szkola.example.pl"));
    QCOMPARE(menu->EmailLabel()->text(), QStringLiteral("biuro@szkola.example.pl"));

    QTest::mouseClick(menu->WebLabel(), Qt::LeftButton);
    QTest::mouseClick(menu->EmailLabel(), Qt::LeftButton);
    QCOMPARE(opened,
             QList<QUrl>({QUrl(QStringLiteral("https://szkola.example.pl/")),
                          QUrl(QStringLiteral("mailto:biuro@szkola.example.pl"))}));
    QCOMPARE(fixture.main->CurrentScreen(), menu);
}

void TestMenuForm::addressesShowAsBoundedPlainText_data()
{
    // Addresses from a settings file anyone with write rights to the program folder may edit.
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shown"); // empty: the address elided, whatever its last letters
    QTest::newRow("markup") << "<b>szkoła</b><img src=\"x.png\">"
                            << "<b>szkoła</b><img src=\"x.png\">";
    QTest::newRow("entity") << "a&amp;b@example.pl"
                            << "a&amp;b@example.pl";
    QTest::newRow("line break") << "biuro@szkola.pl\n<i>x</i>"
                                << "biuro@szkola.pl <i>x</i>";
    QTest::newRow("exactly the longest shown") << QString(60, 'i') << QString(60, 'i');
    QTest::newRow("one letter longer") << QString(61, 'i') << QString(59, 'i') + QChar(0x2026);
    QTest::newRow("a megabyte on one line") << QString(1 << 20, 'w') << QString();
}

void TestMenuForm::addressesShowAsBoundedPlainText()
{
    QFETCH(QString, address);
    QFETCH(QString, shown);
    InstallationSettings settings;
    settings.webAddress = address;
    settings.emailAddress = address;
    MainFormFixture fixture({}, settings);
    auto *menu = qobject_cast<TMenuForm *>(fixture.main->CurrentScreen());
    for (LinkLabel *link : {menu->WebLabel(), menu->EmailLabel()}) {
        QCOMPARE(link->textFormat(), Qt::PlainText);
        QVERIFY2(link->text().size() <= 60, qPrintable(QString::number(link->text().size())));
        if (!shown.isEmpty())
            QCOMPARE(link->text(), shown);
        else
            QVERIFY(link->text().endsWith(QChar(0x2026)));
        // Never under the end button.
        QVERIFY(link->geometry().right() < menu->BackButton()->geometry().left());
    }
}

void TestMenuForm::logoAreaOpensWebAddressOnlyAtBannerStart_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("opened");
    QTest::newRow("logo") << QPoint(20, 30) << 1;
    QTest::newRow("logo's last pixel") << QPoint(152, 63) << 1;
    QTest::newRow("banner beyond the logo") << QPoint(153, 30) << 0;
    QTest::newRow("right end of the banner") << QPoint(700, 30) << 0;
}

void TestMenuForm::logoAreaOpensWebAddressOnlyAtBannerStart()
{
    QFETCH(QPoint, at);
    QFETCH(int, opened);
    QList<QUrl> urls;
    Station::Services devices;
    devices.openUrl = [&](const QUrl &url) { urls << url; };
    MainFormFixture fixture({}, m_settings, devices);
    fixture.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.main.get()));
    QWidget *target = fixture.main->childAt(at);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(fixture.main.get(), at));
    QCOMPARE(urls.size(), opened);
    if (opened)
        QCOMPARE(urls.first(), QUrl(QStringLiteral("https://szkola.example.pl/")));
}

void TestMenuForm::linksTurnRedUnderTheMouse()
{
    MainFormFixture fixture;
    auto *menu = qobject_cast<TMenuForm *>(fixture.main->CurrentScreen());
    for (LinkLabel *link : {menu->WwwLabel(), menu->WebLabel(), menu->EmailLabel()}) {
        QCOMPARE(link->TextColour(), QColor(0, 0, 128));
        QVERIFY(link->font().underline());
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(link, &enter);
        QCOMPARE(link->TextColour(), QColor(255, 0, 0));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(link, &leave);
        QCOMPARE(link->TextColour(), QColor(0, 0, 128));
    }
}

void TestMenuForm::languageChoiceOpensFreshMenu()
{
    MainFormFixture fixture;
    auto *menu = qobject_cast<TMenuForm *>(fixture.main->CurrentScreen());
    const QPointer<TMenuForm> guard(menu);
    // Only Polish data ships: the other languages cannot be chosen, so the program stays usable.
    QVERIFY(menu->findChild<FlatButton *>(QStringLiteral("Language1Button"))->isEnabled());
    QVERIFY(!menu->findChild<FlatButton *>(QStringLiteral("Language2Button"))->isEnabled());
    QVERIFY(!menu->findChild<FlatButton *>(QStringLiteral("Language3Button"))->isEnabled());

    QTest::mouseClick(menu->findChild<FlatButton *>(QStringLiteral("Language1Button")), Qt::LeftButton);
    QCOMPARE(fixture.main->GetStation().Language(), Language::Polish);
    auto *fresh = qobject_cast<TMenuForm *>(fixture.main->CurrentScreen());
    QVERIFY(fresh && fresh != menu);
    MainFormFixture::FreeReleasedScreens();
    QVERIFY(!guard);
}

void TestMenuForm::splashRefusesToClose()
{
    TSplashScreenForm splash;
    splash.show();
    QCOMPARE(splash.size(), QSize(444, 250));
    QVERIFY(!splash.close());
    QVERIFY(splash.isVisible());
}

void TestMenuForm::programOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("quit");
    QTest::newRow("plain") << QStringList{"vialto"} << "/opt/vialto/" << false;
    QTest::newRow("folder") << QStringList{"vialto", "--program-folder", "/tmp/x"} << "/tmp/x/" << false;
    QTest::newRow("folder with =") << QStringList{"vialto", "--program-folder=/tmp/y/"} << "/tmp/y/" << false;
    QTest::newRow("first paint") << QStringList{"vialto", "--quit-on-first-paint"} << "/opt/vialto/" << true;
}

void TestMenuForm::programOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, folder);
    QFETCH(bool, quit);
    const ProgramOptions options = ProgramOptions::Parse(arguments, QStringLiteral("/opt/vialto"));
    QCOMPARE(options.programFolder, folder);
    QCOMPARE(options.quitOnFirstPaint, quit);
}

void TestMenuForm::picturesAreBuiltIn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("opaque");
    QTest::newRow("banner") << "banner" << QSize(1500, 65) << true;
    QTest::newRow("banner-right") << "banner-right" << QSize(300, 65) << false;
    QTest::newRow("frame") << "frame" << QSize(620, 455) << true;
    QTest::newRow("message") << "message" << QSize(348, 180) << true;
    QTest::newRow("message-tall") << "message-tall" << QSize(348, 270) << true;
    QTest::newRow("keypad") << "keypad" << QSize(515, 408) << true;
    QTest::newRow("splash") << "splash" << QSize(444, 250) << true;
}

void TestMenuForm::picturesAreBuiltIn()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(bool, opaque);
    const QPixmap picture = Pictures::Render(name, size);
    QCOMPARE(picture.size(), size);
    QCOMPARE(picture.hasAlphaChannel(), !opaque);
    // Asked at another size, the picture is scaled to it.
    QCOMPARE(Pictures::Render(name, size / 2).size(), size / 2);
}

void TestMenuForm::pictureFileRejectsDamagedData_data()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QByteArray good = PictureFile::Encode(image);
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::newRow("good") << good << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("header only") << good.left(PictureFile::HeaderSize) << false;
    QTest::newRow("one byte short") << good.left(good.size() - 1) << false;
    QTest::newRow("wrong magic") << QByteArray(good).replace(0, 4, "PNG ") << false;
    QByteArray badFormat = good;
    badFormat[12] = char(QImage::Format_Indexed8);
    QTest::newRow("unknown pixel format") << badFormat << false;
}

void TestMenuForm::pictureFileRejectsDamagedData()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    const QImage image = PictureFile::Decode(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size());
    QCOMPARE(!image.isNull(), valid);
    if (valid) {
        QCOMPARE(image.size(), QSize(3, 2));
        QCOMPARE(image.pixel(2, 1), QColor(Qt::red).rgb());
    }
}

// A keypad byte pressing "ZAKOŃCZ PROGRAM" under the keypad picture ends the program and
// closes the picture too.
void TestMenuForm::endButtonUnderKeypadPictureClosesBoth()
{
    MainFormFixture fixture;
    fixture.main->show();
    auto *menu = qobject_cast<TMenuForm *>(fixture.main->CurrentScreen());
    bool pictureWasOpen = false;
    QTimer::singleShot(0, menu, [&] {
        for (QWidget *window : QApplication::topLevelWidgets())
            pictureWasOpen =
                pictureWasOpen || (qobject_cast<TKlawiaturaEgzaminacyjnaForm *>(window) && window->isVisible());
        menu->BackButton()->click();
    });
    QTimer::singleShot(2000, [] {
        if (QWidget *open = QApplication::activeModalWidget())
            open->close(); // the picture stayed open: the checks below fail
    });
    menu->WwwLabelClick();
    QVERIFY(pictureWasOpen);
    QVERIFY(!fixture.main->isVisible());
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<TKlawiaturaEgzaminacyjnaForm *>(window));
}

QTEST_MAIN(TestMenuForm)
#include "tst_menuform.moc"
