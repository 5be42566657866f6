#include "TextUnderLink.h"

#include "LinkLabel.h"

#include <QPainter>
#include <QTextLayout>

namespace {

// The text laid out in lines of the width, wrapped at word boundaries.
void LayOut(QTextLayout &layout, int width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

} // namespace

TextUnderLink::TextUnderLink(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TextUnderLink::PlaceLink(LinkLabel *link)
{
    const int index = text().lastIndexOf(link->text());
    if (index < 0)
        return;
    m_linkStart = index;
    m_linkLength = link->text().size();
    QTextLayout layout(text(), font());
    LayOut(layout, width());
    const QTextLine line = layout.lineForTextPosition(index);
    if (line.isValid())
        link->move(pos() + QPoint(qRound(line.cursorToX(index)), qRound(line.y())));
    update();
}

void TextUnderLink::paintEvent(QPaintEvent *)
{
    QTextLayout layout(text(), font());
    LayOut(layout, width());
    QList<QTextLayout::FormatRange> hidden;
    if (m_linkStart >= 0) {
        QTextCharFormat invisible;
        invisible.setForeground(Qt::transparent);
        hidden.append({m_linkStart, m_linkLength, invisible});
    }
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    layout.draw(&painter, QPointF(0, 0), hidden);
}
