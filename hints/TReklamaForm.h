#pragma once

#include <AdvertPages.h>
#include <TOskMessageForm.h>

#include <QImage>

class HtmlView;
class Station;

// The advert window "Nasza oferta": the start page of the advert folder with its pictures;
// a local link shows the next page in the same window, a web or mail link goes to the
// desktop's browser or mail program. Keeps the message window's ways: borderless, centred
// over the main window, dragged by its background or title strip, closed by "Zamknij",
// F1 or F2. Never the main window's current screen.
class TReklamaForm : public TOskMessageForm
{
    Q_OBJECT

public:
    static constexpr int DesignedWidth = 715;
    static constexpr int DesignedHeight = 595;

    // The pages come from the station's advert folder; web and mail links go to the
    // station's opener of addresses.
    explicit TReklamaForm(const Station &station, QWidget *parent = nullptr);

    // Shows the start page (each time the window is shown).
    void FormShow();
    // A picture of a page, from the advert folder (a note when there is none).
    QImage htmlImageRequest(const QString &source) const;
    // A link: always handled here, never followed by the view itself.
    bool htmlHotSpotClick(const QString &target);

    HtmlView *html() const { return m_html; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    const Station &m_station;
    AdvertPages m_pages;
    HtmlView *m_html;
};
