#pragma once

#include <QObject>

class QSocketNotifier;
class QWidget;

// A shutdown or a logout (SIGTERM, SIGHUP) ends the program as closing its main window does,
// so that every screen keeps what it must (the learning place) before the run ends. The
// signal only wakes the event loop, which closes the window between two events. A second
// signal of the same kind ends the process at once (the default action is restored).
// Where there are no POSIX signals it does nothing.
class EndOnSignal : public QObject
{
public:
    explicit EndOnSignal(QWidget &mainWindow);
    ~EndOnSignal() override;
    EndOnSignal(const EndOnSignal &) = delete;
    EndOnSignal &operator=(const EndOnSignal &) = delete;

private:
    QWidget &m_mainWindow;
    QSocketNotifier *m_notifier = nullptr;
};
