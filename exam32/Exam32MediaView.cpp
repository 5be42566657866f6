#include "Exam32MediaView.h"

#include "FilmView.h"

#include <DataFiles.h>

#include <QFileInfo>
#include <QLabel>
#include <QPainter>

Exam32MediaView::Exam32MediaView(const QString &moduleFolder, QWidget *parent)
    : QWidget(parent)
    , m_film(new FilmView(moduleFolder, this))
    , m_placeholder(new QLabel(this))
{
    setObjectName(QStringLiteral("_media"));
    m_film->setObjectName(QStringLiteral("_film"));
    m_film->hide();
    m_placeholder->setObjectName(QStringLiteral("_mediaPlaceholder"));
    m_placeholder->setAlignment(Qt::AlignCenter);
    m_placeholder->setWordWrap(true);
    m_placeholder->setStyleSheet(QStringLiteral("color: #FFFFFF;"));
    m_placeholder->hide();
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage Exam32MediaView::Decode(const QString &path) const
{
    const std::optional<QByteArray> bytes = DataFiles::ReadAtMost(path, MaxPictureSize);
    if (!bytes)
        return {};
    const QImage picture = QImage::fromData(*bytes);
    if (picture.isNull() || size().isEmpty())
        return picture;
    if (picture.size() == size())
        return picture;
    return picture.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void Exam32MediaView::Preload(const QString &path)
{
    if (path.isEmpty() || path == m_preloadedPath)
        return;
    m_preloadedPath = path;
    m_preloaded = Decode(path);
}

void Exam32MediaView::Show(const QString &path, bool film)
{
    m_showsFilm = film && !path.isEmpty();
    m_placeholder->hide();
    if (m_showsFilm) {
        m_shown = QImage();
        m_shownPath.clear();
        m_film->Load(path);
        m_film->setGeometry(rect());
        m_film->show();
        update();
        return;
    }
    m_film->Stop();
    m_film->Load(QString());
    m_film->hide();
    if (path == m_preloadedPath && !path.isEmpty()) {
        m_shown = std::move(m_preloaded);
        m_preloaded = QImage();
        m_preloadedPath.clear();
    } else {
        m_shown = path.isEmpty() ? QImage() : Decode(path);
    }
    m_shownPath = path;
    if (!path.isEmpty() && m_shown.isNull())
        ShowPlaceholder(QStringLiteral("Nie można pokazać ilustracji %1.").arg(QFileInfo(path).fileName()));
    update();
}

void Exam32MediaView::ShowPlaceholder(const QString &text)
{
    m_placeholder->setText(text);
    m_placeholder->setGeometry(rect());
    m_placeholder->show();
}

void Exam32MediaView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_shown.isNull() || m_showsFilm)
        return;
    QRect target(QPoint(0, 0), m_shown.size().scaled(size(), Qt::KeepAspectRatio));
    target.moveCenter(rect().center());
    painter.drawImage(target, m_shown);
}

void Exam32MediaView::resizeEvent(QResizeEvent *event)
{
    m_film->setGeometry(rect());
    m_placeholder->setGeometry(rect());
    if (!m_shownPath.isEmpty() && !m_showsFilm)
        m_shown = Decode(m_shownPath);
    m_preloaded = QImage();
    m_preloadedPath.clear();
    QWidget::resizeEvent(event);
}
