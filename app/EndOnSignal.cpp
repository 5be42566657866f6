#include "EndOnSignal.h"

#include <QSocketNotifier>
#include <QWidget>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int s_wakeUp[2] = {-1, -1};
constexpr int EndingSignals[] = {SIGTERM, SIGHUP};

void OnSignal(int signal)
{
    // Only async-signal-safe calls here: the next signal of this kind ends the process.
    ::signal(signal, SIG_DFL);
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(s_wakeUp[1], &byte, 1);
}

} // namespace

EndOnSignal::EndOnSignal(QWidget &mainWindow)
    : m_mainWindow(mainWindow)
{
    if (s_wakeUp[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, s_wakeUp) != 0)
        return;
    m_notifier = new QSocketNotifier(s_wakeUp[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[64];
        while (::read(s_wakeUp[0], bytes, sizeof bytes) > 0) {
        }
        m_mainWindow.close();
    });
    struct sigaction action = {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : EndingSignals)
        ::sigaction(signal, &action, nullptr);
}

EndOnSignal::~EndOnSignal()
{
    if (!m_notifier)
        return;
    for (const int signal : EndingSignals)
        ::signal(signal, SIG_DFL);
    ::close(s_wakeUp[0]);
    ::close(s_wakeUp[1]);
    s_wakeUp[0] = s_wakeUp[1] = -1;
}
#else
EndOnSignal::EndOnSignal(QWidget &mainWindow)
    : m_mainWindow(mainWindow)
{}

EndOnSignal::~EndOnSignal() = default;
#endif
