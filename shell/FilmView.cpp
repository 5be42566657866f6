#include "FilmView.h"

#include <QLabel>
#include <QResizeEvent>
#include <QTimer>

// Until the film module lands, every film shows its placeholder and ends at once.

FilmView::FilmView(QString moduleFolder, QWidget *parent)
    : QWidget(parent)
    , m_moduleFolder(std::move(moduleFolder))
    , m_placeholder(new QLabel(this))
{
    m_placeholder->setAlignment(Qt::AlignCenter);
    m_placeholder->setWordWrap(true);
    m_placeholder->setStyleSheet(QStringLiteral("background: #000000; color: #FFFFFF;"));
}

FilmView::~FilmView() = default;

void FilmView::Load(const QString &path)
{
    m_path = path;
    m_playing = false;
    m_failed = !path.isEmpty();
    ShowPlaceholder(path.isEmpty() ? QString() : QStringLiteral("Nie można odtworzyć filmu."));
}

void FilmView::Play()
{
    if (m_path.isEmpty())
        return;
    QTimer::singleShot(0, this, &FilmView::Finished);
}

void FilmView::Stop()
{
    m_playing = false;
}

void FilmView::resizeEvent(QResizeEvent *event)
{
    m_placeholder->setGeometry(QRect(QPoint(0, 0), event->size()));
    QWidget::resizeEvent(event);
}

void FilmView::ShowPlaceholder(const QString &text)
{
    m_placeholder->setText(text);
    m_placeholder->setVisible(!text.isEmpty());
}
