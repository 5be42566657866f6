#pragma once

#include <QImage>
#include <QWidget>

// The area a question's picture is shown in: the picture at its own size from the top-left
// corner, neither scaled nor centred; what lies outside the area is cut off, and an area
// larger than the picture shows the screen behind it.
class PictureArea : public QWidget
{
    Q_OBJECT

public:
    explicit PictureArea(QWidget *parent);

    void SetPicture(const QImage &picture);
    void Clear();
    const QImage &Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};
