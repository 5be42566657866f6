#include "THeaderClassForm.h"

#include "FlatButton.h"
#include "Fonts.h"
#include "Pictures.h"
#include "ScreenHost.h"
#include "ScreenRelease.h"

#include <QLabel>

THeaderClassForm::THeaderClassForm(QWidget *parent, Station &station)
    : QWidget(parent)
    , m_station(station)
    , m_appImage(new QLabel(this))
    , m_captionPanel(new QLabel(QStringLiteral("Tytul"), this))
    , m_backButton(new FlatButton(QStringLiteral("POWRÓT"), this))
{
    setObjectName(QStringLiteral("THeaderClassForm"));

    m_appImage->setObjectName(QStringLiteral("AppImage"));
    SetClientSize(DesignedWidth, DesignedHeight, QStringLiteral("frame"));

    m_captionPanel->setObjectName(QStringLiteral("CaptionPanel"));
    m_captionPanel->setFont(Fonts::BankGothicMd(27));
    m_captionPanel->setAttribute(Qt::WA_TranslucentBackground);
    m_captionPanel->move(56, 20);
    m_captionPanel->resize(540, 32);

    m_backButton->setObjectName(QStringLiteral("BackButton"));
    m_backButton->setFont(Fonts::Arial(13, true));
    m_backButton->setGeometry(494, 415, 111, 25);
    connect(m_backButton, &QPushButton::clicked, this, [this] { BackButtonClick(); });
}

void THeaderClassForm::SetClientSize(int width, int height, const QString &background)
{
    setFixedSize(width, height);
    m_appImage->setGeometry(0, 0, width, height);
    m_appImage->setPixmap(Pictures::Render(background, size()));
}

void THeaderClassForm::Close()
{
    FormClose();
}

THeaderClassForm *THeaderClassForm::SwitchTo(ScreenId id)
{
    ScreenHost *host = ScreenHost::Instance();
    if (!host || !host->CanOpen(id))
        return nullptr;
    Close();
    return host->OpenForm(id);
}

void THeaderClassForm::EndProgram()
{
    if (ScreenHost *host = ScreenHost::Instance())
        host->CloseProgram();
}

void THeaderClassForm::FormClose()
{
    if (ScreenHost *host = ScreenHost::Instance(); host && host->CurrentScreen() == this)
        host->SetCurrentScreen(nullptr);
    ScreenRelease::Release(this);
}
