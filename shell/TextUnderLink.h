#pragma once

#include <QLabel>

class LinkLabel;

// A word-wrapped text that leaves some of its words to a link laid over them: it draws the
// text itself, those words invisibly, and puts the link where its own layout puts the words,
// so that the link covers them exactly whatever the face's metrics.
class TextUnderLink : public QLabel
{
    Q_OBJECT

public:
    TextUnderLink(const QString &text, QWidget *parent);

    // Gives the last occurrence of the link's text to the link and moves the link over it.
    void PlaceLink(LinkLabel *link);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_linkStart = -1;
    int m_linkLength = 0;
};
