#include "FramedLabel.h"

#include <QMouseEvent>
#include <QPainter>

FramedLabel::FramedLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    // Text keeps clear of the frame.
    setMargin(2);
}

void FramedLabel::SetBorderColour(const QColor &colour)
{
    if (colour == m_border)
        return;
    m_border = colour;
    update();
}

void FramedLabel::SetBorderWidth(int width)
{
    if (width == m_borderWidth || width < 1)
        return;
    m_borderWidth = width;
    update();
}

void FramedLabel::SetBackground(const QColor &colour)
{
    if (colour == m_background)
        return;
    m_background = colour;
    update();
}

void FramedLabel::SetBold(bool bold)
{
    if (font().bold() == bold)
        return;
    QFont changed = font();
    changed.setBold(bold);
    setFont(changed);
}

void FramedLabel::SetClickable(bool clickable)
{
    m_clickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void FramedLabel::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_background);
        painter.setPen(m_border);
        for (int inset = 0; inset < m_borderWidth; ++inset)
            painter.drawRect(rect().adjusted(inset, inset, -1 - inset, -1 - inset));
    }
    QLabel::paintEvent(event);
}

void FramedLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_clickable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void FramedLabel::enterEvent(QEnterEvent *event)
{
    emit entered();
    QLabel::enterEvent(event);
}

void FramedLabel::leaveEvent(QEvent *event)
{
    emit left();
    QLabel::leaveEvent(event);
}
