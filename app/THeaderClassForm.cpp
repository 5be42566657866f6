#include "THeaderClassForm.h"

#include "FlatButton.h"
#include "Fonts.h"
#include "Pictures.h"
#include "ScreenRelease.h"
#include "TMainForm.h"

#include <QLabel>

THeaderClassForm::THeaderClassForm(QWidget *parent)
    : QWidget(parent)
    , m_appImage(new QLabel(this))
    , m_captionPanel(new QLabel(QStringLiteral("Tytul"), this))
    , m_backButton(new FlatButton(QStringLiteral("POWRÓT"), this))
{
    setObjectName(QStringLiteral("THeaderClassForm"));
    setFixedSize(DesignedWidth, DesignedHeight);

    m_appImage->setObjectName(QStringLiteral("AppImage"));
    m_appImage->setGeometry(0, 0, DesignedWidth, DesignedHeight);
    m_appImage->setPixmap(Pictures::Render(QStringLiteral("frame"), size()));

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

void THeaderClassForm::Close()
{
    FormClose();
}

void THeaderClassForm::FormClose()
{
    if (TMainForm *main = TMainForm::Instance(); main && main->CurrentScreen() == this)
        main->SetCurrentScreen(nullptr);
    ScreenRelease::Release(this);
}
