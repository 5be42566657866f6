#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The pictures the windows are drawn from (banner, frame and message backgrounds, splash,
// keypad): SVG drawings under app/pictures/, rendered by the build and kept in the
// program's resources under ":/pictures/" (PictureFile.h).
namespace Pictures {

// The named picture at size (drawn at its designed size; scaled otherwise); a null pixmap
// when there is no such picture.
QPixmap Render(const QString &name, const QSize &size);

} // namespace Pictures
