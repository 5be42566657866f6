#include "PopupWindow.h"

#include "ScreenHost.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

namespace PopupWindow {

void CentreOverHostWindow(QWidget &window)
{
    QRect over;
    ScreenHost *host = ScreenHost::Instance();
    if (const QWidget *main = host ? host->HostWindow() : nullptr; main && main->isVisible())
        over = main->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        over = screen->availableGeometry();
    if (over.isValid())
        window.move(over.center() - QPoint(window.width() / 2, window.height() / 2));
}

} // namespace PopupWindow

DragHandles::DragHandles(QWidget &window)
    : QObject(&window)
    , m_window(window)
{}

void DragHandles::Add(QWidget *handle)
{
    handle->installEventFilter(this);
}

bool DragHandles::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_dragging = true;
        m_offset = mouse->globalPosition().toPoint() - m_window.pos();
        return true;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            m_window.move(static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_offset);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragging) {
            m_dragging = false;
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
