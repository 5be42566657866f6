#pragma once

#include <QByteArray>

// Xlib kept apart: its macros (None, Status, Bool ...) would clash with the driver's names.
namespace XWindowClose {
// Sends WM_DELETE_WINDOW to the window on the display, as a window manager does when its
// close box is clicked; false when the display cannot be opened or the event not sent.
bool Ask(const QByteArray &displayName, unsigned long window);
} // namespace XWindowClose
