#pragma once

#include "CentredPlacement.h"
#include "MainFormServices.h"
#include "ScreenHost.h"

#include <InstallationSettings.h>
#include <Language.h>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QWindow;
class Database;
class TEncryptedArchive;
class THeaderClassForm;

// The one top-level window: a borderless full-screen window with the banner across its
// top and the application panel below it, which hosts one screen at a time. It holds what
// all screens share and opens screens by id (OpenForm) through the program's screen
// catalogue (MainFormServices::createScreen). Screens reach it through Instance().
class TMainForm : public QWidget, public ScreenHost
{
    Q_OBJECT

public:
    static constexpr int DesignedWidth = 744;
    static constexpr int DesignedHeight = 502;
    static constexpr int BannerHeight = 64;

    // Runs FormCreate: archive, database, keypad port, user 1 and the main menu. settings are
    // the installation's, read once at start-up.
    TMainForm(const QString &programFolder, InstallationSettings settings, MainFormServices services);
    ~TMainForm() override;

    // The main window while it exists.
    static TMainForm *Instance() { return s_instance; }
    static QString Title();

    // Shared state of the screens.
    const QString &ProgramFolder() const { return m_programFolder; }
    const InstallationSettings &Settings() const { return m_settings; }
    int UserId() const { return m_userId; }
    int Category() const { return m_category; }
    void SetCategory(int category) { m_category = category; }
    ::Language Language() const { return m_language; }
    void SetLanguage(::Language language) { m_language = language; }
    const QString &LearnSetName() const { return m_learnSetName; }
    void SetLearnSetName(const QString &name) { m_learnSetName = name; }
    // The screen in the panel, the open message window, or none between two screens.
    QWidget *CurrentScreen() const override { return m_currentScreen; }
    void SetCurrentScreen(QWidget *screen) override { m_currentScreen = screen; }

    // The picture archive, open for the whole run (empty when img.db is missing or unreadable).
    TEncryptedArchive &Archive() const { return *m_archive; }

    // The database and its six tables, for the whole run (closed when they could not be
    // opened: then they find nothing and refuse changes).
    Database &DB() const { return *m_database; }

    QWidget *AppPanel() const { return m_appPanel; }
    const MainFormServices &Services() const { return m_services; }

    // Creates the screen of the id inside the panel, shows it, centres it and makes it the
    // current screen; none when the catalogue has no screen of the id. Never closes the
    // screen before it.
    THeaderClassForm *OpenForm(ScreenId id) override;
    bool CanOpen(ScreenId id) const override { return m_services.hasScreen && m_services.hasScreen(id); }
    void CloseProgram() override { close(); }
    QWidget *HostWindow() override { return this; }
    void ModalWindowClosed() override { FormActivate(); }

    // The station's learner ([Station] User, by default user 1) and the main menu.
    void ShowLogin();
    // Fills the screen's available area and asks for the maximised state, without relying
    // on a window manager (there may be none).
    void FormActivate();
    // Opens the maker's web address.
    void LogoImageClick();
    // The key preview's handler: hands the key to the key router (MainFormServices::keyDown).
    void FormKeyDown(int key);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void OpenArchive();
    std::unique_ptr<TEncryptedArchive> NewArchive() const;
    void OpenDatabase();
    void OpenKeypadPort();
    int StationUser();
    void LayOut();
    void FormResize();
    void PlaceScreen(QWidget *screen);

    static TMainForm *s_instance;

    const MainFormServices m_services;
    const InstallationSettings m_settings;
    QString m_programFolder;
    int m_userId = 0;
    bool m_stationUserReported = false;
    int m_category = 0;
    ::Language m_language = ::Language::Polish;
    QString m_learnSetName;
    QPointer<QWidget> m_currentScreen;
    std::unique_ptr<TEncryptedArchive> m_archive;
    std::unique_ptr<Database> m_database;

    QLabel *m_image2;     // banner, anchored left, top and right
    QWidget *m_logoHover; // click area over the logo at the banner's left end
    QLabel *m_image1;     // right end of the banner, anchored top and right
    QWidget *m_appPanel;
    QPointer<QWindow> m_previewedWindow; // the window whose key presses the preview sees
};
