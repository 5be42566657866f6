#pragma once

#include <QLabel>

// A text that acts as a link: underlined, navy while the mouse is away, red under it,
// with the hand cursor; a left click emits clicked(). The text is plain text, never markup.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    static constexpr QRgb RestColour = 0x000080;  // navy
    static constexpr QRgb HoverColour = 0xff0000; // red

    LinkLabel(const QString &text, const QFont &font, QWidget *parent);

    QColor TextColour() const;

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void SetTextColour(QRgb colour);
};
