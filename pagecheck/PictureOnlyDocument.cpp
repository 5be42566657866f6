#include "PictureOnlyDocument.h"

#include <QUrl>

PictureOnlyDocument::PictureOnlyDocument(QObject *parent, PictureSource pictures)
    : QTextDocument(parent)
    , m_pictures(std::move(pictures))
{}

QVariant PictureOnlyDocument::loadResource(int type, const QUrl &name)
{
    if (type == QTextDocument::ImageResource) {
        const QImage picture = m_pictures ? m_pictures(name.toString()) : QImage();
        // A picture that cannot be had is a blank dot, never a look-up elsewhere.
        if (!picture.isNull())
            return picture;
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    return QByteArray("");
}
