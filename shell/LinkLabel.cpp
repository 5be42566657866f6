#include "LinkLabel.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(const QString &text, const QFont &font, QWidget *parent)
    : QLabel(parent)
{
    // The text of a link may come from outside (the settings file): never read it as markup.
    setTextFormat(Qt::PlainText);
    setText(text);
    QFont underlined = font;
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    SetTextColour(RestColour);
    adjustSize();
}

QColor LinkLabel::TextColour() const
{
    return palette().color(QPalette::WindowText);
}

void LinkLabel::enterEvent(QEnterEvent *event)
{
    SetTextColour(HoverColour);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent *event)
{
    SetTextColour(RestColour);
    QLabel::leaveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::SetTextColour(QRgb colour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, QColor(colour));
    setPalette(colours);
}
