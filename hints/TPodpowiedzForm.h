#pragma once

#include <HintPage.h>

#include <QDialog>
#include <QImage>
#include <QPoint>

class FlatButton;
class HtmlView;
class QLabel;
class Station;

// The rule hint window: for the question on display, every rule the hint map gives for it,
// with the rules' pictures; a link in a rule shows the linked rule alone, and "Wstecz" goes
// back to the question's list. A borderless modal window on the screen frame's background,
// dragged by its title or background. It is never the main window's current screen: the
// screen that opened it stays current, and it keeps the screen and its hint map alive until
// this window has closed (ScreenRelease::ExecModal).
class TPodpowiedzForm : public QDialog
{
    Q_OBJECT

public:
    static constexpr int DesignedWidth = 620;
    static constexpr int DesignedHeight = 455;

    // resources: the program's own rule texts and pictures unless a test gives others.
    // The pages are composed from the station's hint files in its language.
    explicit TPodpowiedzForm(const Station &station, HintPage::Resources resources = {}, QWidget *parent = nullptr);

    // Set by the opener before ShowPodp: the key of the question on display and the
    // opener's hint map (lent; it must outlive this window).
    void SetQuestionKey(const QString &key) { m_questionKey = key; }
    void SetHintMap(const HintMap &map) { m_map = &map; }

    // The list page of the question's rules.
    void ShowPodp();
    // Puts the text into the page template and shows the page.
    void LadujPodpowiedzi(const QString &text);
    // A link: the linked rule alone, with "Wstecz" shown. Always handled here.
    bool HTMLHotSpotClick(const QString &target);
    // A picture of a page: the resource "JPEG_N_M" of "N_M.jpg" (a note when there is none).
    QImage HTMLImageRequest(const QString &source) const;
    // Back to the list page.
    void BackBtnClick();

    QLabel *AppImage() const { return m_appImage; }
    QLabel *CaptionPanel() const { return m_captionPanel; }
    HtmlView *HTML() const { return m_html; }
    FlatButton *BackButton() const { return m_backButton; }
    FlatButton *BackBtn() const { return m_backBtn; }

protected:
    void showEvent(QShowEvent *event) override;
    // Escape closes the window as "Zamknij" does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    HintPage m_pages;
    QString m_questionKey;
    const HintMap *m_map = nullptr;

    QLabel *m_appImage;
    QLabel *m_captionPanel;
    HtmlView *m_html;
    FlatButton *m_backButton;
    FlatButton *m_backBtn;
};
