#pragma once

#include <QPoint>
#include <QSize>

// Where a screen goes inside the application panel. C++ integer division truncates toward
// zero, which is the rule the screens are laid out by: a difference of -1 gives 0 and -5 gives
// -2, so a screen slightly wider than the panel stays flush with its left edge.
inline int CentredOffset(int outer, int inner)
{
    return (outer - inner) / 2;
}

inline QPoint CentredOrigin(const QSize &panel, const QSize &screen)
{
    return {CentredOffset(panel.width(), screen.width()), CentredOffset(panel.height(), screen.height())};
}
