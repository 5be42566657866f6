#include "Pictures.h"

#include <QPixmapCache>

namespace Pictures {

QPixmap Render(const QString &name, const QSize &size)
{
    const QString key = QStringLiteral("vialto:%1:%2x%3").arg(name).arg(size.width()).arg(size.height());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;

    if (!pixmap.load(QStringLiteral(":/pictures/%1.png").arg(name)))
        return {};
    if (pixmap.size() != size)
        pixmap = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace Pictures
