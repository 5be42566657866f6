#include "PictureArea.h"

#include <QPainter>

PictureArea::PictureArea(QWidget *parent)
    : QWidget(parent)
{}

void PictureArea::SetPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void PictureArea::Clear()
{
    if (m_picture.isNull())
        return;
    m_picture = QImage();
    update();
}

void PictureArea::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_picture);
}
