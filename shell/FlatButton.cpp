#include "FlatButton.h"

#include <QLinearGradient>
#include <QPainter>

FlatButton::FlatButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void FlatButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    QColor top(255, 255, 255), bottom(193, 215, 245), edge(0, 45, 130), text(0, 0, 0);
    if (!isEnabled()) {
        top = QColor(246, 246, 246);
        bottom = QColor(226, 226, 226);
        edge = QColor(170, 170, 170);
        text = QColor(141, 141, 141);
    } else if (isDown()) {
        top = QColor(254, 145, 78);
        bottom = QColor(255, 211, 142);
        edge = QColor(0, 0, 128);
    } else if (underMouse()) {
        top = QColor(255, 244, 204);
        bottom = QColor(255, 208, 145);
        edge = QColor(0, 0, 128);
    }

    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 2, 2);

    if (hasFocus()) {
        painter.setPen(QPen(QColor(0, 45, 130, 110), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(3, 3, -3, -3));
    }

    painter.setPen(text);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, this->text());
}
