#pragma once

#include "CentredPlacement.h"
#include "MainFormServices.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class Database;
class TEncryptedArchive;
class THeaderClassForm;

// The one top-level window: a borderless full-screen window with the banner across its
// top and the application panel below it, which hosts one screen at a time. It holds what
// all screens share and opens screens by class (OpenForm). Screens reach it through
// Instance().
class TMainForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DesignedWidth = 744;
    static constexpr int DesignedHeight = 502;
    static constexpr int BannerHeight = 64;

    // Runs FormCreate: archive, database, keypad port, user 1 and the main menu.
    TMainForm(const QString &programFolder, MainFormServices services);
    ~TMainForm() override;

    // The main window while it exists.
    static TMainForm *Instance() { return s_instance; }
    static QString Title();

    // Shared state of the screens.
    const QString &ProgramFolder() const { return m_programFolder; }
    int UserId() const { return m_userId; }
    int Category() const { return m_category; }
    void SetCategory(int category) { m_category = category; }
    int Language() const { return m_language; }
    void SetLanguage(int language) { m_language = language; }
    const QString &LearnSetName() const { return m_learnSetName; }
    void SetLearnSetName(const QString &name) { m_learnSetName = name; }
    // The screen in the panel, the open message window, or none between two screens.
    QWidget *CurrentScreen() const { return m_currentScreen; }
    void SetCurrentScreen(QWidget *screen) { m_currentScreen = screen; }

    // The picture archive, open for the whole run (empty when img.db is missing or unreadable).
    TEncryptedArchive &Archive() const { return *m_archive; }

    // The database and its six tables, for the whole run (closed when they could not be
    // opened: then they find nothing and refuse changes).
    Database &DB() const { return *m_database; }

    QWidget *AppPanel() const { return m_appPanel; }
    const MainFormServices &Services() const { return m_services; }

    // Creates a screen of the class inside the panel, shows it, centres it and makes it
    // the current screen. Never closes the screen before it.
    template <class Screen>
    Screen *OpenForm()
    {
        auto *screen = new Screen(m_appPanel);
        PlaceScreen(screen);
        return screen;
    }

    // User 1 and the main menu.
    void ShowLogin();
    // Fills the screen's available area and asks for the maximised state, without relying
    // on a window manager (there may be none).
    void FormActivate();
    // Opens the maker's web address.
    void LogoImageClick();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void OpenArchive();
    void OpenDatabase();
    void OpenKeypadPort();
    void LayOut();
    void FormResize();
    void PlaceScreen(QWidget *screen);

    static TMainForm *s_instance;

    const MainFormServices m_services;
    QString m_programFolder;
    int m_userId = 0;
    int m_category = 0;
    int m_language = 1;
    QString m_learnSetName;
    QPointer<QWidget> m_currentScreen;
    std::unique_ptr<TEncryptedArchive> m_archive;
    std::unique_ptr<Database> m_database;

    QLabel *m_image2;     // banner, anchored left, top and right
    QWidget *m_logoHover; // click area over the logo at the banner's left end
    QLabel *m_image1;     // right end of the banner, anchored top and right
    QWidget *m_appPanel;
};
