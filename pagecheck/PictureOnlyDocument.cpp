#include "PictureOnlyDocument.h"

#include <QUrl>

PictureOnlyDocument::PictureOnlyDocument(QObject *parent, PictureSource pictures)
    : QTextDocument(parent)
    , m_pictures(std::move(pictures))
{}

QVariant PictureOnlyDocument::loadResource(int type, const QUrl &name)
{
    QVariant resource = QByteArray("");
    if (type == QTextDocument::ImageResource) {
        QImage picture = m_pictures ? m_pictures(name.toString()) : QImage();
        // A picture that cannot be had is a blank dot, never a look-up elsewhere.
        if (picture.isNull()) {
            picture = QImage(1, 1, QImage::Format_ARGB32);
            picture.fill(Qt::transparent);
        }
        resource = picture;
    }
    // Kept, as Qt's own loader keeps what it loads: a picture is asked for once per page.
    addResource(type, name, resource);
    return resource;
}
