#pragma once

// Drags a widget with the left button, as a person moves a window by its title or background.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

namespace MouseDrag {

inline void Send(QWidget *target, QEvent::Type type, const QPoint &global)
{
    const QPointF local = target->mapFromGlobal(global);
    QMouseEvent event(type, local, local, global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Presses the left button on the middle of target, moves the mouse by offset in two steps,
// releases.
inline void By(QWidget *target, const QPoint &offset)
{
    const QPoint start = target->mapToGlobal(target->rect().center());
    Send(target, QEvent::MouseButtonPress, start);
    Send(target, QEvent::MouseMove, start + offset / 2);
    Send(target, QEvent::MouseMove, start + offset);
    Send(target, QEvent::MouseButtonRelease, start + offset);
}

} // namespace MouseDrag
