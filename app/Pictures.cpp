#include "Pictures.h"

#include "Fonts.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace Pictures {

QPixmap Render(const QString &name, const QSize &size)
{
    const QString key = QStringLiteral("vialto:%1:%2x%3").arg(name).arg(size.width()).arg(size.height());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;

    // The drawings set their texts in the face that stands for Arial.
    Fonts::Arial(12);
    Fonts::Arial(12, true);
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(name));
    if (!renderer.isValid())
        return {};
    pixmap = QPixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace Pictures
