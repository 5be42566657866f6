#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// What the program's borderless pop-up windows share (message windows, the hint window):
// they open centred over the main window, and, having no title bar to grab (and maybe no
// window manager to move them), they follow the mouse themselves while the left button
// holds one of their handles.
namespace PopupWindow {

// Centres the window over the main window, or over the screen when the main window is not
// shown.
void CentreOverHostWindow(QWidget &window);

} // namespace PopupWindow

// Moves a window while the left button holds one of the handles it watches.
class DragHandles : public QObject
{
public:
    explicit DragHandles(QWidget &window);

    // Lets the handle move the window (a title strip, a text, a background).
    void Add(QWidget *handle);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
    bool m_dragging = false;
    QPoint m_offset; // where in the window the mouse took hold
};
