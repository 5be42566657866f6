#include "Pictures.h"

#include "PictureFile.h"

#include <QPixmapCache>
#include <QResource>

namespace Pictures {

QPixmap Render(const QString &name, const QSize &size)
{
    const QString key = QStringLiteral("vialto:%1:%2x%3").arg(name).arg(size.width()).arg(size.height());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;

    // Stored uncompressed, the resource's bytes stay in the program's memory for the run,
    // so the image can draw from them directly.
    const QResource resource(QStringLiteral(":/pictures/%1.raw").arg(name));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    const QImage image = PictureFile::Decode(resource.data(), resource.size());
    if (image.isNull())
        return {};
    pixmap = QPixmap::fromImage(
        image.size() == size ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace Pictures
