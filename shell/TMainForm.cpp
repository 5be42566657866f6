#include "TMainForm.h"

#include "Fonts.h"
#include "Pictures.h"
#include "ScreenRelease.h"
#include "ShowMessageWindow.h"
#include "SystemMessageBox.h"

#include "THeaderClassForm.h"

#include <ArchiveErrors.h>
#include <Database.h>
#include <LearnerChoice.h>
#include <LearnerRecord.h>
#include <TEncryptedArchive.h>
#include <UserLogin.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <exception>

namespace {

constexpr int BannerPictureWidth = 1500;
constexpr int BannerPictureHeight = 65;
constexpr int RightPictureWidth = 300;
constexpr int LogoWidth = 153;

} // namespace

TMainForm::TMainForm(Station &station, MainFormServices services)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_station(station)
    , m_services(std::move(services))
    , m_image2(new QLabel(this))
    , m_logoHover(new QWidget(this))
    , m_image1(new QLabel(this))
    , m_appPanel(new QWidget(this))
    , m_learnerBanner(new QLabel(this))
{
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(Title());
    setMinimumSize(DesignedWidth, 500);
    resize(DesignedWidth, DesignedHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_image2->setObjectName(QStringLiteral("Image2"));
    m_image2->setPixmap(Pictures::Render(QStringLiteral("banner"), {BannerPictureWidth, BannerPictureHeight}));
    m_image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setPixmap(Pictures::Render(QStringLiteral("banner-right"), {RightPictureWidth, BannerPictureHeight}));
    m_logoHover->setObjectName(QStringLiteral("LogoHover"));
    m_logoHover->setCursor(Qt::PointingHandCursor);
    m_logoHover->installEventFilter(this);
    m_logoHover->raise();

    m_appPanel->setObjectName(QStringLiteral("AppPanel"));
    m_appPanel->setAutoFillBackground(true);
    QPalette panelColours = m_appPanel->palette();
    panelColours.setColor(QPalette::Window, QColor(171, 171, 171)); // the work-space grey
    m_appPanel->setPalette(panelColours);
    m_learnerBanner->setObjectName(QStringLiteral("LearnerBanner"));
    m_learnerBanner->setTextFormat(Qt::PlainText);
    m_learnerBanner->setFont(Fonts::Arial(14, true));
    m_learnerBanner->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_learnerBanner->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette bannerColours = m_learnerBanner->palette();
    bannerColours.setColor(QPalette::WindowText, Qt::white); // on the banner's blue
    m_learnerBanner->setPalette(bannerColours);
    m_learnerBanner->hide();
    LayOut();

    // A logout or shutdown may end the program without closing this window first.
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::commitDataRequest, this, [this] { KeepScreensBeforeEnd(); });
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { KeepScreensBeforeEnd(); });
    }

    FormCreate();
}

TMainForm::~TMainForm()
{
    // FormDestroy: the archive goes first, then the screens (which may still use the
    // tables as they go); the database stays with the station.
    m_station.ResetArchive();
    delete m_appPanel;
    m_appPanel = nullptr;
}

QString TMainForm::Title()
{
    return QStringLiteral("Vialto B - wersja 2007");
}

void TMainForm::FormCreate()
{
    m_station.State().language = ::Language::Polish;
    m_currentScreen = nullptr;
    m_station.State().userId = 0;
    OpenArchive();
    OpenDatabase();
    OpenKeypadPort();
    ShowLogin();
}

// An archive that exists but cannot be read is reported, and the run goes on with an
// empty archive (questions without pictures) rather than without a program.
void TMainForm::OpenArchive()
{
    m_station.ResetArchive();
    if (!m_services.openArchive)
        return;
    QString failure;
    try {
        m_services.openArchive(*this);
        return;
    } catch (const EArchiveFailure &error) {
        failure = error.Message();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // A failed open may leave part of a directory behind.
    m_station.ResetArchive();
    ShowMessageWindow(
        QStringLiteral("Zdjęcia"),
        QStringLiteral("Nie można odczytać pliku img.db: %1. Pytania będą pokazywane bez zdjęć.").arg(failure),
        MessageButtons::Ok);
}

void TMainForm::OpenDatabase()
{
    if (!m_services.openDatabase)
        return;
    bool opened = false;
    try {
        opened = m_services.openDatabase(*this);
    } catch (const std::exception &) {
        opened = false;
    }
    if (!opened)
        ShowSystemError(Title(), QStringLiteral("Wystąpił błąd podczas łączenia się z bazą danych."));
}

// The keypad is an extra: whatever goes wrong here leaves it inactive without a word.
void TMainForm::OpenKeypadPort()
{
    if (!m_services.openKeypad)
        return;
    try {
        m_services.openKeypad(*this);
    } catch (...) {
    }
}

void TMainForm::ShowLogin()
{
    m_station.State().userId = StationUser();
    // The learner's name for the banner; none without a database.
    std::optional<LearnerRecord> learner;
    if (m_station.DB().Connection().IsOpen())
        learner = LearnerRecord::Read(m_station.DB().Connection(), m_station.UserId()).value;
    m_station.State().learnerName =
        learner ? CalculatedLogin(learner->id, learner->imie, learner->nazwisko).toString() : QString();
    if (m_services.selectUser)
        m_services.selectUser(*this, m_station.UserId());
    OpenForm(ScreenId::MainMenu);
}

// The learner the settings name for this station. One that the database does not hold is
// reported once, and the station works as user 1, as it does by default; a missing user 1
// stays as quiet as ever.
int TMainForm::StationUser()
{
    const int configured = m_station.Settings().stationUser;
    if (configured == 1 || !m_services.userExists || m_services.userExists(*this, configured))
        return configured;
    if (!m_stationUserReported) {
        m_stationUserReported = true;
        ShowMessageWindow(QStringLiteral("Stanowisko"),
                          QStringLiteral("W bazie danych nie ma kursanta nr %1. Stanowisko pracuje jako kursant nr 1.")
                              .arg(configured),
                          MessageButtons::Ok);
    }
    return 1;
}

THeaderClassForm *TMainForm::OpenForm(ScreenId id)
{
    THeaderClassForm *screen = m_services.createScreen ? m_services.createScreen(id, m_appPanel, m_station) : nullptr;
    if (screen)
        PlaceScreen(screen);
    ShowLearner();
    return screen;
}

// The learner may have been chosen on the screen before: the banner is brought up to date
// with every screen opened.
void TMainForm::ShowLearner()
{
    const QString text = LearnerChoice::BannerText(m_station.State().learnerName);
    m_learnerBanner->setText(text);
    m_learnerBanner->setVisible(!text.isEmpty());
}

void TMainForm::PlaceScreen(QWidget *screen)
{
    screen->show();
    screen->move(CentredOrigin(m_appPanel->size(), screen->size()));
    m_currentScreen = screen;
    // The focus starts on the screen itself, on none of its buttons: a stray Space or Enter
    // must not press "ZAKOŃCZ PROGRAM" or end an exam. The routed keys reach the screen
    // through the key preview whatever has the focus.
    screen->setFocusPolicy(Qt::ClickFocus);
    screen->setFocus(Qt::OtherFocusReason);
}

void TMainForm::FormResize()
{
    // A message window may be the current screen; only a screen in the panel is centred.
    if (m_currentScreen && m_currentScreen->parentWidget() == m_appPanel)
        m_currentScreen->move(CentredOrigin(m_appPanel->size(), m_currentScreen->size()));
}

void TMainForm::FormActivate()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    if (geometry() != area)
        setGeometry(area);
    if (!(windowState() & Qt::WindowMaximized))
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

void TMainForm::LogoImageClick()
{
    m_station.OpenUrl(QUrl::fromUserInput(m_station.Settings().webAddress));
}

void TMainForm::LayOut()
{
    const int w = width();
    // Image2 keeps its designed left and right margins as the window grows.
    m_image2->setGeometry(0, 0, BannerPictureWidth + (w - DesignedWidth), BannerPictureHeight);
    m_logoHover->setGeometry(0, 0, LogoWidth, BannerHeight);
    m_image1->setGeometry(w - RightPictureWidth, 0, RightPictureWidth, BannerPictureHeight);
    m_appPanel->setGeometry(0, BannerHeight, w, height() - BannerHeight);
    // On the line of the banner's subtitle, ending where its right picture begins.
    m_learnerBanner->setGeometry(LogoWidth, 22, std::max(0, w - LogoWidth - RightPictureWidth - 8), 22);
    m_learnerBanner->raise();
    m_logoHover->raise();
}

bool TMainForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(event);
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayOut();
    FormResize();
}

// On screens wider than the banner picture and its right end together, the band between
// them continues in the banner's own colours (a column between two lane dashes).
void TMainForm::paintEvent(QPaintEvent *)
{
    const QPixmap banner = Pictures::Render(QStringLiteral("banner"), {BannerPictureWidth, BannerPictureHeight});
    QPainter painter(this);
    painter.drawPixmap(QRect(0, 0, width(), BannerPictureHeight), banner,
                       QRect(BannerPictureWidth - 30, 0, 1, BannerPictureHeight));
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program, also from under a modal window.
    KeepScreensBeforeEnd();
    ScreenRelease::CloseAllModalWindows();
    QWidget::closeEvent(event);
    // quit, not exit: it ends the running loops and, unlike exit, leaves no request behind
    // when no loop runs.
    QCoreApplication::quit();
}

void TMainForm::KeepScreensBeforeEnd()
{
    if (!m_appPanel)
        return;
    // A screen on its way out has done its leaving already.
    const QList<THeaderClassForm *> screens = m_appPanel->findChildren<THeaderClassForm *>(Qt::FindDirectChildrenOnly);
    for (THeaderClassForm *screen : screens) {
        if (!ScreenRelease::IsReleasing(screen))
            screen->KeepBeforeProgramEnd();
    }
}

// The key preview: every key press of the main window, whichever of its controls has the
// focus, passes here first, and then goes on to that control.
void TMainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (QWindow *window = windowHandle(); window && window != m_previewedWindow) {
        window->installEventFilter(this);
        m_previewedWindow = window;
    }
}

void TMainForm::FormKeyDown(int key)
{
    if (m_services.keyDown)
        m_services.keyDown(key);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_previewedWindow && event->type() == QEvent::KeyPress) {
        FormKeyDown(static_cast<QKeyEvent *>(event)->key());
        return false;
    }
    if (watched == m_logoHover && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        LogoImageClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
