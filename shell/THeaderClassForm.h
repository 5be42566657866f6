#pragma once

#include "ScreenId.h"

#include <QWidget>

class FlatButton;
class QLabel;
class Station;

// The frame every screen is built on: a 620 x 455 borderless window hosted in the main
// window's application panel, with its background picture, a title and a back button.
// Derived screens replace the title, give the back button their own caption and override
// BackButtonClick. A screen leaves by Close(), or by SwitchTo() another screen. Every screen
// is given the station it works at and keeps it for its life.
class THeaderClassForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DesignedWidth = 620;
    static constexpr int DesignedHeight = 455;

    THeaderClassForm(QWidget *parent, Station &station);

    // The station the screen works at: its data, database, learner, clock and devices.
    Station &GetStation() const { return m_station; }

    // Closes this screen (FormClose); it is freed once the running handler has returned.
    void Close();

    // The switch of screens: closes this screen, opens the screen of the id in its place and
    // gives it for its set-up calls. This screen's own fields stay usable until the running
    // handler returns. When the program has no screen of the id, this screen stays and none
    // is given.
    THeaderClassForm *SwitchTo(ScreenId id);
    template <class Screen>
    Screen *SwitchTo(ScreenId id)
    {
        return qobject_cast<Screen *>(SwitchTo(id));
    }

    // Closes the main window, which ends the program.
    static void EndProgram();

    QLabel *AppImage() const { return m_appImage; }
    QLabel *CaptionPanel() const { return m_captionPanel; }
    FlatButton *BackButton() const { return m_backButton; }

    // Runs the back button's action, as a click on it would, whether or not it is shown.
    void PressBackButton() { BackButtonClick(); }

    // The program is ending (its window closed, a logout, a shutdown): keeps what the learner
    // would lose otherwise, such as the place in a learning section. Runs at most a few
    // times per end and must not open windows.
    virtual void KeepBeforeProgramEnd() {}

protected:
    // Gives the screen another client size (the exam and learning screens are larger than
    // the frame) and redraws its background at that size.
    void SetClientSize(int width, int height, const QString &background);

    // Runs whenever the screen closes: no current screen any more if it was this one, and
    // the screen is handed to ScreenRelease.
    virtual void FormClose();
    virtual void BackButtonClick() {}

private:
    Station &m_station;
    QLabel *m_appImage;
    QLabel *m_captionPanel;
    FlatButton *m_backButton;
};
