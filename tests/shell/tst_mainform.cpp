#include "MainFormFixture.h"

#include "CentredPlacement.h"
#include "ProgramEntry.h"
#include "ScreenHost.h"
#include "ScreenRelease.h"
#include "THeaderClassForm.h"
#include "TKlawiaturaEgzaminacyjnaForm.h"
#include "TMenuForm.h"
#include "TOskMessageForm.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <Database.h>
#include <TEncryptedArchive.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include <sys/stat.h>

namespace {

// A screen of a chosen width, for placements that 620-wide screens cannot reach within the
// main window's minimum width.
class SizedScreen : public THeaderClassForm
{
    Q_OBJECT

public:
    static inline int s_width = DesignedWidth;
    SizedScreen(QWidget *parent, Station &station)
        : THeaderClassForm(parent, station)
    {
        setFixedSize(s_width, DesignedHeight);
    }
};

// A screen whose handlers follow the switching protocol and keep using the screen after
// closing it, as real handlers do.
class SwitchingScreen : public THeaderClassForm
{
    Q_OBJECT

public:
    using THeaderClassForm::THeaderClassForm;

    bool currentWasNoneAfterClose = false;
    ModalResult modalResult = static_cast<ModalResult>(-1); // none yet
    int touchedAfterModal = 0;

    // Closes itself and opens the main menu (the protocol's steps 1 and 2).
    void SwitchToMenu()
    {
        Close();
        currentWasNoneAfterClose = ScreenHost::Instance()->CurrentScreen() == nullptr;
        touchedAfterModal = 1; // the screen is still there after closing itself
        ScreenHost::Instance()->OpenForm(ScreenId::MainMenu);
    }

    // Opens one of its own modal windows; something closes the screen meanwhile.
    void ShowModal()
    {
        TOskMessageForm window;
        window.SetMessage(QStringLiteral("Test"), QStringLiteral("Okno modalne"), MessageButtons::Ok);
        modalResult = ScreenRelease::ExecModal(window, this);
        ++touchedAfterModal; // use after free here would be caught by AddressSanitizer
    }
};

} // namespace

class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
    void centredOffsetTruncatesTowardZero_data();
    void centredOffsetTruncatesTowardZero();
    void openFormCentresScreen_data();
    void openFormCentresScreen();
    void resizeRecentresCurrentScreen();
    void startsWithMenuAndSharedState();
    void closedScreenLeavesNoCurrentScreenUntilNextOpenForm();
    void closingAnotherFrameWindowLeavesCurrentScreen();
    void screenClosedUnderItsModalWindowIsFreedAfterHandler();
    void menuClosedUnderKeypadPictureIsFreedSafely();
    void activationFillsTheScreen();
    void startupRunsStepsInOrder();
    void databaseFailureShowsMessageOnceAndReachesMenu();
    void archiveAtStartup_data();
    void archiveAtStartup();
    void databaseAtStartup_data();
    void databaseAtStartup();
};

void TestMainForm::centredOffsetTruncatesTowardZero_data()
{
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("offset");
    QTest::newRow("wide panel") << 1024 << 620 << 202;
    QTest::newRow("one pixel short") << 619 << 620 << 0;
    QTest::newRow("twenty short") << 600 << 620 << -10;
    QTest::newRow("difference 5") << 625 << 620 << 2;
    QTest::newRow("difference -5") << 615 << 620 << -2;
}

void TestMainForm::centredOffsetTruncatesTowardZero()
{
    QFETCH(int, outer);
    QFETCH(int, inner);
    QFETCH(int, offset);
    QCOMPARE(CentredOffset(outer, inner), offset);
}

void TestMainForm::openFormCentresScreen_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("left");
    QTest::newRow("620 in 1024") << 1024 << 620 << 202;
    QTest::newRow("745 in 744") << 744 << 745 << 0;
    QTest::newRow("764 in 744") << 744 << 764 << -10;
}

void TestMainForm::openFormCentresScreen()
{
    QFETCH(int, windowWidth);
    QFETCH(int, screenWidth);
    QFETCH(int, left);
    MainFormFixture fixture;
    fixture.ShowOffScreen();
    fixture.main->resize(windowWidth, 600);
    SizedScreen::s_width = screenWidth;
    auto *screen = fixture.Open<SizedScreen>();
    QCOMPARE(fixture.main->CurrentScreen(), screen);
    QCOMPARE(screen->parentWidget(), fixture.main->AppPanel());
    QCOMPARE(screen->x(), left);
    QCOMPARE(screen->y(), (600 - TMainForm::BannerHeight - THeaderClassForm::DesignedHeight) / 2);
    QVERIFY(screen->isVisibleTo(fixture.main.get()));
}

void TestMainForm::resizeRecentresCurrentScreen()
{
    MainFormFixture fixture;
    fixture.ShowOffScreen();
    fixture.main->resize(1024, 768);
    QWidget *menu = fixture.main->CurrentScreen();
    QCOMPARE(menu->pos(), QPoint(202, (768 - 64 - 455) / 2));
    fixture.main->resize(1280, 1024);
    QCOMPARE(fixture.main->AppPanel()->size(), QSize(1280, 1024 - 64));
    QCOMPARE(menu->pos(), QPoint(330, (1024 - 64 - 455) / 2));

    // With no current screen a resize moves nothing.
    fixture.main->SetCurrentScreen(nullptr);
    fixture.main->resize(1024, 768);
    QCOMPARE(menu->pos(), QPoint(330, (1024 - 64 - 455) / 2));
}

void TestMainForm::startsWithMenuAndSharedState()
{
    MainFormFixture fixture;
    TMainForm &main = *fixture.main;
    QVERIFY(qobject_cast<TMenuForm *>(main.CurrentScreen()));
    QCOMPARE(main.UserId(), 1);
    QCOMPARE(main.GetStation().Category().Index(), 0);
    QCOMPARE(main.GetStation().Language(), Language::Polish);
    QVERIFY(main.GetStation().State().learnSetName.isEmpty());
    QCOMPARE(main.ProgramFolder(), fixture.folder.path() + QLatin1Char('/'));
    QCOMPARE(main.windowTitle(), QStringLiteral("Vialto B - wersja 2007"));
    QVERIFY(main.windowFlags() & Qt::FramelessWindowHint);
}

void TestMainForm::closedScreenLeavesNoCurrentScreenUntilNextOpenForm()
{
    MainFormFixture fixture;
    auto *screen = fixture.Open<SwitchingScreen>();
    const QPointer<SwitchingScreen> guard(screen);

    screen->Close();
    QCOMPARE(fixture.main->CurrentScreen(), nullptr);
    QVERIFY(guard); // released only once the running handler has returned
    QVERIFY(!screen->isVisible());
    MainFormFixture::FreeReleasedScreens();
    QVERIFY(!guard);
    QCOMPARE(fixture.main->CurrentScreen(), nullptr);

    // Inside a handler: none after the close, the new screen after OpenForm.
    auto *second = fixture.Open<SwitchingScreen>();
    const QPointer<SwitchingScreen> secondGuard(second);
    second->SwitchToMenu();
    QVERIFY(second->currentWasNoneAfterClose);
    QVERIFY(qobject_cast<TMenuForm *>(fixture.main->CurrentScreen()));
    MainFormFixture::FreeReleasedScreens();
    QVERIFY(!secondGuard);
}

// A frame-derived window that is not the current screen (the rule hint window over a
// screen) leaves the current screen alone when it closes, so keys keep reaching the screen.
void TestMainForm::closingAnotherFrameWindowLeavesCurrentScreen()
{
    MainFormFixture fixture;
    QWidget *menu = fixture.main->CurrentScreen();
    auto *hint = new THeaderClassForm(nullptr, *fixture.station);
    const QPointer<THeaderClassForm> guard(hint);
    hint->show();
    hint->Close();
    QCOMPARE(fixture.main->CurrentScreen(), menu);
    MainFormFixture::FreeReleasedScreens();
    QVERIFY(!guard);
}

void TestMainForm::screenClosedUnderItsModalWindowIsFreedAfterHandler()
{
    MainFormFixture fixture;
    auto *screen = fixture.Open<SwitchingScreen>();
    const QPointer<SwitchingScreen> guard(screen);

    // Inside the modal loop something (a keypad byte, say) switches screens. If the
    // window stayed open the test would hang; the fallback closes it and fails.
    bool modalStayedOpen = false;
    QTimer::singleShot(0, screen, [screen] { screen->SwitchToMenu(); });
    QTimer::singleShot(2000, [&modalStayedOpen] {
        if (auto *open = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            modalStayedOpen = true;
            open->done(0);
        }
    });
    screen->ShowModal();

    QVERIFY(!modalStayedOpen);
    QCOMPARE(screen->modalResult, ModalResult::None);
    QCOMPARE(screen->touchedAfterModal, 2);
    QVERIFY(guard); // the handler has just returned: not freed inside the modal loop
    QVERIFY(qobject_cast<TMenuForm *>(fixture.main->CurrentScreen()));
    MainFormFixture::FreeReleasedScreens();
    QVERIFY(!guard);
}

void TestMainForm::menuClosedUnderKeypadPictureIsFreedSafely()
{
    MainFormFixture fixture;
    auto *menu = qobject_cast<TMenuForm *>(fixture.main->CurrentScreen());
    QVERIFY(menu);
    const QPointer<TMenuForm> guard(menu);
    QPointer<QWidget> picture;
    bool sawPicture = false;
    QTimer::singleShot(0, menu, [&] {
        picture = QApplication::activeModalWidget();
        sawPicture = qobject_cast<TKlawiaturaEgzaminacyjnaForm *>(picture.data()) != nullptr;
        QCOMPARE(fixture.main->CurrentScreen(), menu); // the picture is not the current screen
        menu->SetLanguageBtn(1);                       // the menu goes while its picture is open
    });
    menu->WwwLabelClick();
    QVERIFY(sawPicture);
    QVERIFY(!picture); // closed first, then freed by the handler that opened it
    MainFormFixture::FreeReleasedScreens();
    QVERIFY(!guard);
    QVERIFY(qobject_cast<TMenuForm *>(fixture.main->CurrentScreen()));
}

void TestMainForm::activationFillsTheScreen()
{
    MainFormFixture fixture;
    fixture.main->showNormal();
    fixture.main->setGeometry(10, 10, 744, 502);
    fixture.main->FormActivate();
    QCOMPARE(fixture.main->geometry(), fixture.main->screen()->availableGeometry());
    QVERIFY(fixture.main->windowState() & Qt::WindowMaximized);
}

void TestMainForm::startupRunsStepsInOrder()
{
    QStringList steps;
    MainFormServices services;
    services.openArchive = [&](TMainForm &main) {
        steps << QStringLiteral("archive");
        QCOMPARE(main.UserId(), 0);
        QCOMPARE(main.CurrentScreen(), nullptr);
    };
    services.openDatabase = [&](TMainForm &) {
        steps << QStringLiteral("database");
        return true;
    };
    services.openKeypad = [&](TMainForm &) { steps << QStringLiteral("keypad"); };
    services.selectUser = [&](TMainForm &main, int id) {
        steps << QStringLiteral("user %1").arg(id);
        QCOMPARE(main.UserId(), 1);
        QCOMPARE(main.CurrentScreen(), nullptr); // the menu opens after the user is chosen
    };
    MainFormFixture fixture(services);
    QCOMPARE(steps, QStringList({"archive", "database", "keypad", "user 1"}));
    QVERIFY(qobject_cast<TMenuForm *>(fixture.main->CurrentScreen()));
    QVERIFY(SystemMessageBoxAnswers().ShownWindows().isEmpty());
    QVERIFY(MessageWindowAnswers().ShownWindows().isEmpty());
}

void TestMainForm::databaseFailureShowsMessageOnceAndReachesMenu()
{
    QStringList steps;
    MainFormServices services;
    services.openDatabase = [](TMainForm &) -> bool { throw std::runtime_error("no baza.db"); };
    services.openKeypad = [&](TMainForm &) {
        steps << QStringLiteral("keypad");
        QCOMPARE(SystemMessageBoxAnswers().ShownWindows().size(), 1); // reported before the keypad
        throw std::runtime_error("no port");                          // never reported
    };
    MessageWindowAnswers().Reset();
    SystemMessageBoxAnswers().Reset();
    SystemMessageBoxAnswers().AnswerNext(ModalResult::Ok);
    QTemporaryDir folder;
    Station station(folder.path() + QLatin1Char('/'), InstallationSettings());
    TMainForm main(station, WithProgramScreens(services));

    const auto &shown = SystemMessageBoxAnswers().ShownWindows();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().message, QStringLiteral("Wystąpił błąd podczas łączenia się z bazą danych."));
    QCOMPARE(shown.first().buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(steps, QStringList{QStringLiteral("keypad")});
    QVERIFY(MessageWindowAnswers().ShownWindows().isEmpty());
    QVERIFY(qobject_cast<TMenuForm *>(main.CurrentScreen()));
    QCOMPARE(main.UserId(), 1);
}

void TestMainForm::archiveAtStartup_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("reported");
    QTest::addColumn<QString>("kind"); // how img.db is made: "file", "fifo", "folder", "link" (to contents)
    QTest::newRow("missing img.db") << QByteArray() << false << QString() << "file";
    QTest::newRow("not an archive") << QByteArray("This is not a picture archive.") << true
                                    << QStringLiteral("Niepoprawny format pliku") << "file";
    QTest::newRow("empty file") << QByteArray() << true << QStringLiteral("Niepoprawny format pliku") << "file";
    // Planted in the program folder: never waited on, never read without end.
    QTest::newRow("a FIFO") << QByteArray() << true << QStringLiteral("not a regular file") << "fifo";
    QTest::newRow("a folder") << QByteArray() << true << QStringLiteral("not a regular file") << "folder";
    QTest::newRow("a link to /dev/zero") << QByteArray("/dev/zero") << true << QStringLiteral("not a regular file")
                                         << "link";
    // The header of an archive claiming 25 million empty user records, then 50 MB of them
    // (a hole of zero bytes: two empty short strings each).
    QByteArray users("\x08QUERNO.2\0\0\0\0\0\0\0\0\0\0\0\0\x01", 22);
    const qint32 count = 25000000;
    users.append(reinterpret_cast<const char *>(&count), 4);
    QTest::newRow("25 million empty user records")
        << users << true << QStringLiteral("Niepoprawny format pliku") << "sparse users";
}

// The program's own archive step on a real file: an unreadable img.db is reported in a
// message window, the archive is left empty and start-up goes on to the main menu.
void TestMainForm::archiveAtStartup()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, exists);
    QFETCH(QString, reported);
    QFETCH(QString, kind);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("img.db"));
    if (exists && (kind == "file" || kind == "sparse users")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        if (kind == "sparse users")
            QVERIFY(file.resize(contents.size() + 2 * qint64(25000000)));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == "link") {
        QVERIFY(QFile::link(QString::fromLatin1(contents), path));
    }
    bool databaseOpened = false;
    MainFormServices services;
    services.openArchive = ProgramServices().openArchive;
    services.openDatabase = [&](TMainForm &) { return databaseOpened = true; };
    MessageWindowAnswers().Reset();
    SystemMessageBoxAnswers().Reset();
    MessageWindowAnswers().AnswerNext(ModalResult::Ok);
    Station station(folder.path() + QLatin1Char('/'), InstallationSettings());
    TMainForm main(station, WithProgramScreens(services));

    const auto &shown = MessageWindowAnswers().ShownWindows();
    if (reported.isEmpty()) {
        QVERIFY(shown.isEmpty());
    } else {
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().message.contains(QStringLiteral("img.db")));
        QVERIFY2(shown.first().message.contains(reported), qPrintable(shown.first().message));
    }
    QVERIFY(main.Archive().Files().empty());
    QCOMPARE(main.Archive().FindFile(QStringLiteral("1.jpg")), -1);
    QVERIFY(databaseOpened);
    QVERIFY(qobject_cast<TMenuForm *>(main.CurrentScreen()));
    MessageWindowAnswers().Reset();
}

void TestMainForm::databaseAtStartup_data()
{
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<bool>("userOneLastByName");
    QTest::newRow("missing baza.db") << false << false;
    QTest::newRow("delivered baza.db") << true << false;
    QTest::newRow("user 1 not first by name") << true << true;
}

// The program's own database steps: a missing baza.db is reported once and never created,
// the keypad step still runs and the main menu opens; otherwise user 1 is the current row
// of the user table wherever it stands in name order.
void TestMainForm::databaseAtStartup()
{
    QFETCH(bool, delivered);
    QFETCH(bool, userOneLastByName);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("baza.db"));
    if (delivered)
        QVERIFY(QFile::copy(qEnvironmentVariable("VIALTO_PROGRAM_DIR") + QStringLiteral("baza.db"), file));
    if (userOneLastByName) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(
            query.exec(QStringLiteral("UPDATE uzytkownicy SET imie = 'Zofia', nazwisko = 'Zielińska' WHERE id = 1")));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO uzytkownicy (imie, nazwisko) VALUES ('Adam', 'Adamski')")));
        query.clear();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    }

    bool keypadStep = false;
    MainFormServices services = ProgramServices();
    services.openArchive = nullptr;
    services.openKeypad = [&](TMainForm &) { keypadStep = true; };
    MessageWindowAnswers().Reset();
    SystemMessageBoxAnswers().Reset();
    SystemMessageBoxAnswers().AnswerNext(ModalResult::Ok);
    {
        Station station(folder.path() + QLatin1Char('/'), InstallationSettings());
        TMainForm main(station, WithProgramScreens(services));
        const auto &shown = SystemMessageBoxAnswers().ShownWindows();
        QCOMPARE(shown.size(), delivered ? 0 : 1);
        if (!delivered)
            QCOMPARE(shown.first().message, QStringLiteral("Wystąpił błąd podczas łączenia się z bazą danych."));
        QVERIFY(keypadStep);
        QVERIFY(qobject_cast<TMenuForm *>(main.CurrentScreen()));
        QCOMPARE(main.UserId(), 1);
        QCOMPARE(main.DB().UzytkownicyTable().IsOpen(), delivered);
        if (delivered)
            QCOMPARE(main.DB().UzytkownicyTable().AsInteger(QStringLiteral("id")), 1);
    }
    QCOMPARE(QFile::exists(file), delivered); // a missing database is never created
    SystemMessageBoxAnswers().Reset();
}

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
