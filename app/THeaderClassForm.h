#pragma once

#include <QWidget>

class FlatButton;
class QLabel;

// The frame every screen is built on: a 620 x 455 borderless window hosted in the main
// window's application panel, with its background picture, a title and a back button.
// Derived screens replace the title, give the back button their own caption and override
// BackButtonClick. A screen leaves by Close(): see FormClose.
class THeaderClassForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DesignedWidth = 620;
    static constexpr int DesignedHeight = 455;

    explicit THeaderClassForm(QWidget *parent);

    // Closes this screen (FormClose); it is freed once the running handler has returned.
    void Close();

    QLabel *AppImage() const { return m_appImage; }
    QLabel *CaptionPanel() const { return m_captionPanel; }
    FlatButton *BackButton() const { return m_backButton; }

protected:
    // Runs whenever the screen closes: no current screen any more if it was this one, and
    // the screen is handed to ScreenRelease.
    virtual void FormClose();
    virtual void BackButtonClick() {}

private:
    QLabel *m_appImage;
    QLabel *m_captionPanel;
    FlatButton *m_backButton;
};
