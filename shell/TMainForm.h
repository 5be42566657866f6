#pragma once

#include "CentredPlacement.h"
#include "MainFormServices.h"
#include "ScreenHost.h"
#include "Station.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QWindow;
class THeaderClassForm;

// The one top-level window: a borderless full-screen window with the banner across its
// top and the application panel below it, which hosts one screen at a time. At its creation
// it opens the station's archive and database and logs the station's learner in; it opens
// screens by id (OpenForm) through the program's screen catalogue
// (MainFormServices::createScreen), which hands each screen the station.
class TMainForm : public QWidget, public ScreenHost
{
    Q_OBJECT

public:
    static constexpr int DesignedWidth = 744;
    static constexpr int DesignedHeight = 502;
    static constexpr int BannerHeight = 64;

    // Runs FormCreate on the station: archive, database, keypad port, the station's learner
    // and the main menu. The station outlives the window.
    TMainForm(Station &station, MainFormServices services);
    ~TMainForm() override;

    static QString Title();

    Station &GetStation() const { return m_station; }
    const QString &ProgramFolder() const { return m_station.ProgramFolder(); }
    const InstallationSettings &Settings() const { return m_station.Settings(); }
    int UserId() const { return m_station.UserId(); }
    // The screen in the panel, the open message window, or none between two screens.
    QWidget *CurrentScreen() const override { return m_currentScreen; }
    void SetCurrentScreen(QWidget *screen) override { m_currentScreen = screen; }

    // The picture archive, open for the whole run (empty when img.db is missing or unreadable).
    TEncryptedArchive &Archive() const { return m_station.Archive(); }

    // The database and its six tables, for the whole run (closed when they could not be
    // opened: then they find nothing and refuse changes).
    Database &DB() const { return m_station.DB(); }

    QWidget *AppPanel() const { return m_appPanel; }
    // "Kursant: Imię Nazwisko" over the banner while the station's learner has a name.
    QLabel *LearnerBanner() const { return m_learnerBanner; }
    const MainFormServices &Services() const { return m_services; }

    // Creates the screen of the id inside the panel, shows it, centres it and makes it the
    // current screen; none when the catalogue has no screen of the id. Never closes the
    // screen before it.
    THeaderClassForm *OpenForm(ScreenId id) override;
    bool CanOpen(ScreenId id) const override { return m_services.hasScreen && m_services.hasScreen(id); }
    void CloseProgram() override { close(); }
    QWidget *HostWindow() override { return this; }
    void ModalWindowClosed() override { FormActivate(); }
    KeyLegend KeyLegendOf(const QWidget *screen) const override
    {
        return m_services.keyLegendOfScreen ? m_services.keyLegendOfScreen(screen) : KeyLegend();
    }
    KeyLegend KeyLegendOf(ScreenId id) const override
    {
        return m_services.keyLegendOfId ? m_services.keyLegendOfId(id) : KeyLegend();
    }

    // The station's learner ([Station] User, by default user 1) and the main menu.
    void ShowLogin();
    // Fills the screen's available area and asks for the maximised state, without relying
    // on a window manager (there may be none).
    void FormActivate();
    // Opens the maker's web address.
    void LogoImageClick();
    // The key preview's handler: hands the key to the key router (MainFormServices::keyDown).
    void FormKeyDown(int key);
    // Lets every screen still open in the panel keep what it must before the program ends
    // (THeaderClassForm::KeepBeforeProgramEnd): on closing, on the session manager's
    // request at a logout and when the application is about to quit.
    void KeepScreensBeforeEnd();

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
    void OpenDatabase();
    void OpenKeypadPort();
    int StationUser();
    void LayOut();
    void FormResize();
    void PlaceScreen(QWidget *screen);
    void ShowLearner();

    Station &m_station;
    const MainFormServices m_services;
    bool m_stationUserReported = false;
    QPointer<QWidget> m_currentScreen;

    QLabel *m_image2;     // banner, anchored left, top and right
    QWidget *m_logoHover; // click area over the logo at the banner's left end
    QLabel *m_image1;     // right end of the banner, anchored top and right
    QWidget *m_appPanel;
    QLabel *m_learnerBanner;
    QPointer<QWindow> m_previewedWindow; // the window whose key presses the preview sees
};
