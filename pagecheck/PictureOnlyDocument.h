#pragma once

#include <QImage>
#include <QTextDocument>

#include <functional>

// A text document that reads nothing by name. Qt's own document opens any local file a
// page names (<img src="/dev/zero">, a style sheet link) and reads it whole; this one asks
// its picture source for pictures and gives every other resource as empty. A document
// cloned from it with it as the parent asks it too (clone() keeps the parent's loader).
class PictureOnlyDocument : public QTextDocument
{
    Q_OBJECT

public:
    // The picture of a source name; a null image when there is none.
    using PictureSource = std::function<QImage(const QString &source)>;

    explicit PictureOnlyDocument(QObject *parent = nullptr, PictureSource pictures = {});

    void SetPictureSource(PictureSource pictures) { m_pictures = std::move(pictures); }

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    PictureSource m_pictures;
};
