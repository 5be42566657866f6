#include "TSplashScreenForm.h"

#include "Pictures.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

TSplashScreenForm::TSplashScreenForm()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_image1(new QLabel(this))
    , m_pg(new QProgressBar(this))
{
    setObjectName(QStringLiteral("TSplashScreenForm"));
    setFixedSize(444, 250);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(rect());
    m_image1->setPixmap(Pictures::Render(QStringLiteral("splash"), size()));

    m_pg->setObjectName(QStringLiteral("PG"));
    m_pg->setGeometry(8, 224, 129, 17);
    m_pg->setTextVisible(false);
    m_pg->setRange(0, 10);
    m_pg->setValue(0);
}

void TSplashScreenForm::closeEvent(QCloseEvent *event)
{
    event->ignore();
}
