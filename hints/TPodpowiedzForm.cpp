#include "TPodpowiedzForm.h"

#include "HtmlView.h"

#include <ControlTable.h>
#include <FlatButton.h>
#include <Fonts.h>
#include <ModalResult.h>
#include <Pictures.h>
#include <PopupWindow.h>
#include <Station.h>

#include <IniDocument.h>

#include <QKeyEvent>
#include <QLabel>

TPodpowiedzForm::TPodpowiedzForm(const Station &station, HintPage::Resources resources, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_pages(station.Data(), station.Language(), std::move(resources))
    , m_appImage(new QLabel(this))
    , m_captionPanel(new QLabel(QStringLiteral("Wskazówka"), this))
    , m_html(new HtmlView(this))
{
    setObjectName(QStringLiteral("TPodpowiedzForm"));
    setWindowTitle(QStringLiteral("Wskazówka"));
    setModal(true);
    setFixedSize(DesignedWidth, DesignedHeight);

    m_appImage->setObjectName(QStringLiteral("AppImage"));
    m_appImage->setGeometry(0, 0, DesignedWidth, DesignedHeight);
    m_appImage->setPixmap(Pictures::Render(QStringLiteral("frame"), size()));

    m_captionPanel->setObjectName(QStringLiteral("CaptionPanel"));
    m_captionPanel->setFont(Fonts::BankGothicMd(27));
    m_captionPanel->setAttribute(Qt::WA_TranslucentBackground);
    m_captionPanel->setGeometry(56, 20, 540, 32);

    m_html->setObjectName(QStringLiteral("HTML"));
    m_html->setGeometry(28, 71, 572, 330);
    m_html->SetPictureSource([this](const QString &source) { return HTMLImageRequest(source); });
    connect(m_html, &HtmlView::linkClicked, this, &TPodpowiedzForm::HTMLHotSpotClick);

    const ControlTable table(this);
    m_backButton = table.Button(
        {QStringLiteral("BackButton"), {452, 415, 153, 25}, Fonts::Arial(13, true), QStringLiteral("Zamknij")});
    connect(m_backButton, &QPushButton::clicked, this, [this] { done(static_cast<int>(ModalResult::Ok)); });
    m_backBtn =
        table.Button({QStringLiteral("BackBtn"), {12, 415, 153, 25}, Fonts::Arial(13, true), QStringLiteral("Wstecz")});
    m_backBtn->hide();
    connect(m_backBtn, &QPushButton::clicked, this, &TPodpowiedzForm::BackBtnClick);

    auto *drag = new DragHandles(*this);
    for (QLabel *handle : {m_appImage, m_captionPanel})
        drag->Add(handle);
}

void TPodpowiedzForm::ShowPodp()
{
    LadujPodpowiedzi(m_map ? m_pages.ListText(*m_map, m_questionKey) : QString());
}

void TPodpowiedzForm::LadujPodpowiedzi(const QString &text)
{
    m_html->ShowPage(m_pages.Fill(text));
}

bool TPodpowiedzForm::HTMLHotSpotClick(const QString &target)
{
    LadujPodpowiedzi(m_pages.LinkText(target));
    m_backBtn->show();
    return true;
}

QImage TPodpowiedzForm::HTMLImageRequest(const QString &source) const
{
    const std::optional<QByteArray> bytes = m_pages.Picture(source);
    return bytes ? QImage::fromData(*bytes, "JPG") : QImage();
}

void TPodpowiedzForm::BackBtnClick()
{
    m_backBtn->hide();
    ShowPodp();
}

void TPodpowiedzForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_backButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TPodpowiedzForm::showEvent(QShowEvent *event)
{
    PopupWindow::CentreOverHostWindow(*this);
    QDialog::showEvent(event);
}
