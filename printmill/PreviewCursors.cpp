#include "PreviewCursors.h"

#include <QPainter>
#include <QPixmap>

QCursor PreviewCursors::ZoomCursor()
{
    // Drawn here rather than shipped as a file: a lens with a handle, hot spot at its centre.
    QPixmap lens(32, 32);
    lens.fill(Qt::transparent);
    {
        QPainter painter(&lens);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 4));
        painter.drawEllipse(QPointF(12, 12), 8, 8);
        painter.drawLine(QPointF(18, 18), QPointF(28, 28));
        painter.setPen(QPen(Qt::black, 2));
        painter.drawEllipse(QPointF(12, 12), 8, 8);
        painter.drawLine(QPointF(18, 18), QPointF(28, 28));
    }
    return QCursor(lens, 12, 12);
}

QCursor PreviewCursors::HandCursor()
{
    return QCursor(Qt::OpenHandCursor);
}
