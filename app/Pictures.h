#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The pictures the windows are drawn from (banner, frame and message backgrounds, splash,
// keypad), kept as SVG drawings in the program's resources under ":/pictures/".
namespace Pictures {

// The named drawing rendered at size; a null pixmap when there is no such drawing.
QPixmap Render(const QString &name, const QSize &size);

} // namespace Pictures
