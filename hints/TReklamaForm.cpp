#include "TReklamaForm.h"

#include "HtmlView.h"

#include <FlatButton.h>
#include <Fonts.h>
#include <Station.h>

#include <QLabel>

TReklamaForm::TReklamaForm(const Station &station, QWidget *parent)
    : TOskMessageForm(parent)
    , m_station(station)
    , m_pages(station.Data())
    , m_html(new HtmlView(this))
{
    setObjectName(QStringLiteral("TReklamaForm"));
    SetClientSize(DesignedWidth, DesignedHeight, QStringLiteral("advert"));
    const QString caption = QStringLiteral("Nasza oferta");
    setWindowTitle(caption);
    Caption()->setText(caption);
    MoveImage()->setGeometry(0, 0, 714, 60);

    m_html->setObjectName(QStringLiteral("html"));
    m_html->setGeometry(12, 67, 689, 510);
    m_html->SetPictureSource([this](const QString &source) { return htmlImageRequest(source); });
    connect(m_html, &HtmlView::linkClicked, this, &TReklamaForm::htmlHotSpotClick);

    OkButton()->setText(QStringLiteral("Zamknij"));
    OkButton()->setFont(Fonts::Arial(13, true));
    OkButton()->setGeometry(592, 22, 111, 26);
    OkButton()->show();
    OkButton()->raise();
    OkButton()->setFocus();
}

void TReklamaForm::FormShow()
{
    m_html->ShowPage(m_pages.StartPage());
}

QImage TReklamaForm::htmlImageRequest(const QString &source) const
{
    const std::optional<QByteArray> bytes = m_pages.Picture(source);
    return bytes ? QImage::fromData(*bytes) : QImage();
}

bool TReklamaForm::htmlHotSpotClick(const QString &target)
{
    switch (AdvertPages::Classify(target)) {
    case AdvertPages::LinkKind::Web:
    case AdvertPages::LinkKind::Mail:
        m_station.OpenUrl(QUrl(target.trimmed()));
        break;
    case AdvertPages::LinkKind::Local:
        m_html->ShowPage(m_pages.Page(target));
        break;
    case AdvertPages::LinkKind::Other:
        break;
    }
    return true;
}

void TReklamaForm::showEvent(QShowEvent *event)
{
    FormShow();
    TOskMessageForm::showEvent(event);
}
