#pragma once

#include <QColor>
#include <QLabel>

// A text in a thin frame on its own background, as the screens draw grid buttons, answer
// letters and texts, the clock and other info fields: border colour, background, bold or
// normal type, and optionally the hand cursor with clicks and hover reported. It draws
// itself, so a change of colour costs one repaint and no style-sheet parsing.
class FramedLabel : public QLabel
{
    Q_OBJECT

public:
    static constexpr QRgb DefaultBorder = 0x808080;

    FramedLabel(const QString &text, QWidget *parent);

    void SetBorderColour(const QColor &colour);
    QColor BorderColour() const { return m_border; }
    // The frame's width in pixels (1 unless set).
    void SetBorderWidth(int width);
    int BorderWidth() const { return m_borderWidth; }
    void SetBackground(const QColor &colour);
    QColor Background() const { return m_background; }
    void SetBold(bool bold);
    bool IsBold() const { return font().bold(); }
    // Clicks and the hand cursor.
    void SetClickable(bool clickable);

signals:
    void clicked();
    void entered();
    void left();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QColor m_border = QColor(DefaultBorder);
    int m_borderWidth = 1;
    QColor m_background = Qt::white;
    bool m_clickable = false;
};
