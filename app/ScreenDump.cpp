#include "ScreenDump.h"

#include "TMainForm.h"

#include <WholeFile.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSocketNotifier>
#include <QTextEdit>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

QByteArray Line(const QString &name, QString text)
{
    return (name + QLatin1Char('=') + text.replace(QLatin1Char('\n'), QStringLiteral("\\n"))).toUtf8() + '\n';
}

// The named labels, text views and lists of choices of one window (not of the windows it
// owns, which have their own section).
QByteArray Texts(const QWidget &widget)
{
    QByteArray out;
    for (const QWidget *child : widget.findChildren<QWidget *>()) {
        if (child->objectName().isEmpty() || child->window() != widget.window())
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(child))
            out += Line(label->objectName(), label->text());
        else if (const auto *view = qobject_cast<const QTextEdit *>(child))
            out += Line(view->objectName(), view->toPlainText());
        else if (const auto *choices = qobject_cast<const QComboBox *>(child))
            out += Line(choices->objectName(), choices->currentText());
    }
    return out;
}

QByteArray ClassName(const QWidget *widget)
{
    return widget ? QByteArray(widget->metaObject()->className()) : QByteArrayLiteral("none");
}

} // namespace

namespace ScreenDump {

void WriteScreen(const QWidget *screen, const QString &file)
{
    QFile out(file);
    if (!screen || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    out.write("screen=" + ClassName(screen) + '\n');
    for (const QLabel *label : screen->findChildren<QLabel *>()) {
        if (!label->objectName().isEmpty())
            out.write(Line(label->objectName(), label->text()));
    }
}

void WriteDisplay(const TMainForm &main, const QString &file)
{
    QByteArray out = "current=" + ClassName(main.CurrentScreen()) + '\n';
    for (const QWidget *screen : main.AppPanel()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (screen->isVisible())
            out += "screen=" + ClassName(screen) + '\n' + Texts(*screen);
    }
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window != &main && window->isVisible())
            out += "window=" + ClassName(window) + '\n' + Texts(*window);
    }
    // A dump that cannot be written is no dump: the test that reads it waits for the next.
    WholeFile::Replace(file, out);
}

} // namespace ScreenDump

#ifdef Q_OS_UNIX
namespace {

int s_wakeUp[2] = {-1, -1};

void OnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(s_wakeUp[1], &byte, 1);
}

} // namespace

ScreenDumpOnSignal::ScreenDumpOnSignal(const TMainForm &main, QString file)
    : m_main(main)
    , m_file(std::move(file))
{
    if (s_wakeUp[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, s_wakeUp) != 0)
        return;
    m_notifier = new QSocketNotifier(s_wakeUp[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[64];
        while (::read(s_wakeUp[0], bytes, sizeof bytes) > 0) {
        }
        Dump();
    });
    struct sigaction action = {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGUSR1, &action, nullptr);
}

ScreenDumpOnSignal::~ScreenDumpOnSignal()
{
    if (!m_notifier)
        return;
    ::signal(SIGUSR1, SIG_DFL);
    ::close(s_wakeUp[0]);
    ::close(s_wakeUp[1]);
    s_wakeUp[0] = s_wakeUp[1] = -1;
}
#else
ScreenDumpOnSignal::ScreenDumpOnSignal(const TMainForm &main, QString file)
    : m_main(main)
    , m_file(std::move(file))
{}

ScreenDumpOnSignal::~ScreenDumpOnSignal() = default;
#endif

void ScreenDumpOnSignal::Dump()
{
    ScreenDump::WriteDisplay(m_main, m_file);
}
