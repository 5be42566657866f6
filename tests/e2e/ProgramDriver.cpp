#include "ProgramDriver.h"

#include <FolderCopy.h>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace E2e {

namespace {

const QString MainWindowTitle = QStringLiteral("^Vialto B - wersja 2007$");

QString Xdisplay()
{
    return qEnvironmentVariable("VIALTO_TEST_DISPLAY");
}

QProcessEnvironment DisplayEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), Xdisplay());
    return environment;
}

} // namespace

QString Unavailable()
{
    if (Xdisplay().isEmpty())
        return QStringLiteral("no test display (VIALTO_TEST_DISPLAY is unset)");
    for (const char *tool : {"xdotool", "import", "convert"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QStringLiteral("%1 is missing").arg(QString::fromLatin1(tool));
    }
    return {};
}

bool MustRun()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

QString RunTool(const QString &program, const QStringList &arguments, int timeoutMs,
                const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString Tool(const QString &name)
{
    return QDir(qEnvironmentVariable("VIALTO_TOOLS_DIR")).filePath(name);
}

QString ScreenshotFolder(const QString &name)
{
    const QString folder = QDir(qEnvironmentVariable("VIALTO_E2E_SCREENSHOTS")).filePath(name);
    QDir().mkpath(folder);
    return folder;
}

void ClearScreenshots(const QString &name)
{
    QDir(ScreenshotFolder(name)).removeRecursively();
    ScreenshotFolder(name);
}

// --- Shown -------------------------------------------------------------------------------

Shown Shown::Parse(const QByteArray &dump)
{
    Shown shown;
    QMap<QString, QString> *texts = nullptr;
    for (const QString &line : QString::fromUtf8(dump).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString name = line.left(equals);
        const QString value = line.mid(equals + 1).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        if (name == QLatin1String("current")) {
            shown.current = value;
        } else if (name == QLatin1String("screen")) {
            shown.screen = value;
            texts = &shown.texts;
        } else if (name == QLatin1String("window")) {
            shown.windows.append({value, {}});
            texts = &shown.windows.last().texts;
        } else if (texts) {
            texts->insert(name, value);
        }
    }
    return shown;
}

const Shown::Window *Shown::Find(const QString &kind) const
{
    for (const Window &window : windows) {
        if (window.kind == kind)
            return &window;
    }
    return nullptr;
}

QString Shown::Message() const
{
    const Window *message = Find(QStringLiteral("TOskMessageForm"));
    return message ? message->texts.value(QStringLiteral("_Message")) : QString();
}

QString Shown::Describe() const
{
    // Windows first: the test log cuts long messages.
    QStringList lines{QStringLiteral("current=") + current};
    for (const Window &window : windows) {
        lines << QStringLiteral("window=") + window.kind;
        for (auto it = window.texts.cbegin(); it != window.texts.cend(); ++it)
            lines << QStringLiteral("  %1=%2").arg(it.key(), it.value().left(120));
    }
    lines << QStringLiteral("screen=") + screen;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        // The grid's numbers say nothing.
        if (!QRegularExpression(QStringLiteral("^b\\d+$")).match(it.key()).hasMatch())
            lines << QStringLiteral("  %1=%2").arg(it.key(), it.value().left(120));
    }
    return lines.join(QLatin1Char('\n'));
}

// --- ProgramFolder -----------------------------------------------------------------------

ProgramFolder::ProgramFolder()
{
    const QString built = qEnvironmentVariable("VIALTO_PROGRAM_DIR");
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    // The database is made fresh; results of earlier runs stay behind.
    const auto leftBehind = [](const QString &relative) {
        return relative == QLatin1String("baza.db") || relative.startsWith(QLatin1String("Kopia/"))
            || relative.endsWith(QLatin1String(".weo"));
    };
    if (!FolderCopy::Copy(built, Path(), &m_error, leftBehind))
        return;
    QFile::setPermissions(File(QStringLiteral("vialto")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    QProcess init;
    init.start(Tool(QStringLiteral("vialto-db")),
               {QStringLiteral("init"), QStringLiteral("--sqlite"), File(QStringLiteral("baza.db"))});
    if (!init.waitForFinished(30000) || init.exitCode() != 0)
        m_error = QStringLiteral("vialto-db init failed: ") + QString::fromUtf8(init.readAllStandardError());
}

ProgramFolder::ProgramFolder(const QString &existing, const QString &program)
    : m_existing(existing.endsWith(QLatin1Char('/')) ? existing : existing + QLatin1Char('/'))
    , m_program(program)
{
    m_dir.remove();
}

bool ProgramFolder::Write(const QString &relative, const QByteArray &bytes) const
{
    QDir().mkpath(QFileInfo(File(relative)).absolutePath());
    QFile file(File(relative));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray ProgramFolder::Read(const QString &relative) const
{
    QFile file(File(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// --- Keypad ------------------------------------------------------------------------------

Keypad::Keypad()
{
    int slave = -1;
    char name[256] = {};
    if (::openpty(&m_master, &slave, name, nullptr, nullptr) != 0) {
        m_master = -1;
        return;
    }
    m_device = QString::fromLocal8Bit(name);
    ::close(slave); // the program opens it by its name
    QFile settings(QDir(m_systemFolder.path()).filePath(QStringLiteral("kvklawiatura.ini")));
    if (!settings.open(QIODevice::WriteOnly)
        || settings.write("[Ustawienia]\r\nPort=1\r\nDevice=" + m_device.toLocal8Bit() + "\r\n") < 0)
        Unplug();
}

Keypad::~Keypad()
{
    Unplug();
}

bool Keypad::Send(const QByteArray &bytes) const
{
    const bool sent = m_master >= 0 && ::write(m_master, bytes.constData(), size_t(bytes.size())) == bytes.size();
    QTest::qWait(150); // the program polls every 50 ms
    return sent;
}

bool Keypad::Trickle(char byte, int milliseconds) const
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        if (m_master < 0 || ::write(m_master, &byte, 1) != 1)
            return false;
        ::usleep(1000);
    }
    return true;
}

void Keypad::Unplug()
{
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}

// --- Display -----------------------------------------------------------------------------

namespace Display {

QString Xdotool(const QStringList &arguments)
{
    return RunTool(QStringLiteral("xdotool"), arguments, 10000, DisplayEnvironment()).trimmed();
}

QSize Size()
{
    const QStringList size = Xdotool({QStringLiteral("getdisplaygeometry")}).split(QLatin1Char(' '));
    return size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt()) : QSize();
}

void Click(const QPoint &at)
{
    Xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
             QStringLiteral("1")});
    QTest::qWait(300);
}

void Shot(const QString &file)
{
    RunTool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}, 30000,
            DisplayEnvironment());
}

int ColoursIn(const QString &file, const QRect &part)
{
    const QString geometry =
        QStringLiteral("%1x%2+%3+%4").arg(part.width()).arg(part.height()).arg(part.x()).arg(part.y());
    return RunTool(QStringLiteral("convert"),
                   {file, QStringLiteral("-crop"), geometry, QStringLiteral("+repage"), QStringLiteral("-format"),
                    QStringLiteral("%k"), QStringLiteral("info:")})
        .trimmed()
        .toInt();
}

} // namespace Display

// --- Program -----------------------------------------------------------------------------

Program::Program(const ProgramFolder &folder, QString name)
    : m_folder(folder)
    , m_name(std::move(name))
{
    static int runs = 0;
    m_dumpFile = folder.File(QStringLiteral("shown-%1.txt").arg(++runs));
    m_environment = DisplayEnvironment();
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const char *variable : {"VIALTO_SETTINGS", "VIALTO_PROGRAM_FOLDER", "LPDEST", "PRINTER"})
        m_environment.remove(QString::fromLatin1(variable));
    // No keypad unless the test gives one: a system folder without kvklawiatura.ini would
    // send the program to the machine's first serial port.
    m_systemFolder = folder.File(QStringLiteral("no-keypad"));
    QDir().mkpath(folder.File(QStringLiteral("no-keypad")));
    QFile none(folder.File(QStringLiteral("no-keypad/kvklawiatura.ini")));
    if (none.open(QIODevice::WriteOnly))
        none.write("[Ustawienia]\r\nDevice=/dev/null-no-keypad\r\n");
}

Program::~Program()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void Program::SetEnvironment(const QString &name, const QString &value)
{
    m_environment.insert(name, value);
}

bool Program::Start(const QStringList &arguments)
{
    // The run's settings: the folder's vialto.ini as the test left it, with the keypad's
    // system folder of the run.
    const QString settings = m_folder.File(QStringLiteral("vialto-run.ini"));
    if (!m_folder.Write(QStringLiteral("vialto-run.ini"),
                        m_folder.Read(QStringLiteral("vialto.ini"))
                            + "\r\n[Keypad]\r\nSystemFolder=" + QFile::encodeName(m_systemFolder) + "\r\n")) {
        m_error = QStringLiteral("cannot write ") + settings;
        return false;
    }
    m_environment.insert(QStringLiteral("VIALTO_SETTINGS"), settings);
    m_process.setProcessEnvironment(m_environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(m_folder.ProgramFile(),
                    QStringList{QStringLiteral("--dump-screen-on-signal"), m_dumpFile} + arguments);
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return false;
    }
    m_display = Display::Size();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        if (!MainWindowId().isEmpty()) {
            QTest::qWait(500); // the first paint
            return true;
        }
        if (m_process.state() == QProcess::NotRunning) {
            m_error = QStringLiteral("the program ended at start-up: ") + Output();
            return false;
        }
        QTest::qWait(200);
    }
    m_error = QStringLiteral("no main window within 30 s");
    return false;
}

QString Program::MainWindowId() const
{
    return WindowId(MainWindowTitle);
}

QPoint Program::OnScreen(const QSize &screen, const QPoint &at) const
{
    // Integer division as the program centres: (outer - inner) / 2.
    return {(m_display.width() - screen.width()) / 2 + at.x(),
            64 + (m_display.height() - 64 - screen.height()) / 2 + at.y()};
}

QPoint Program::Centred(const QSize &window, const QPoint &at) const
{
    return {(m_display.width() - window.width()) / 2 + at.x(), (m_display.height() - window.height()) / 2 + at.y()};
}

void Program::Click(const QSize &screen, const QPoint &at) const
{
    Display::Click(OnScreen(screen, at));
}

void Program::ClickCentred(const QSize &window, const QPoint &at) const
{
    Display::Click(Centred(window, at));
}

void Program::ClickMessage(MessageButton button) const
{
    ClickCentred(Sizes::Message, {int(button) + 43, 127 + 16});
}

void Program::Key(const QString &keys) const
{
    KeyTo(MainWindowId(), keys);
}

void Program::KeyTo(const QString &window, const QString &keys) const
{
    // With no window manager the keyboard goes where the last window that asked for it is,
    // which need not be the window under the pointer: the window is given the focus first, as
    // a click on its title bar would.
    Display::Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window, QStringLiteral("key"), keys});
    QTest::qWait(250);
}

QString Program::WindowId(const QString &title) const
{
    return Display::Xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                             QStringLiteral("--pid"), QString::number(Pid()), QStringLiteral("--name"), title})
        .section(QLatin1Char('\n'), 0, 0);
}

void Program::Raise() const
{
    Display::Xdotool({QStringLiteral("windowraise"), MainWindowId()});
    QTest::qWait(300);
}

std::optional<Shown> Program::Look() const
{
    if (m_process.state() != QProcess::Running)
        return std::nullopt;
    QFile::remove(m_dumpFile);
    ::kill(pid_t(m_process.processId()), SIGUSR1);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        QFile dump(m_dumpFile);
        if (dump.open(QIODevice::ReadOnly))
            return Shown::Parse(dump.readAll());
        QTest::qWait(20);
    }
    return std::nullopt;
}

bool Program::WaitUntil(const std::function<bool(const Shown &)> &condition, int timeoutMs, Shown *last) const
{
    QElapsedTimer clock;
    clock.start();
    do {
        if (const std::optional<Shown> shown = Look()) {
            if (last)
                *last = *shown;
            if (condition(*shown))
                return true;
        }
        QTest::qWait(100);
    } while (clock.elapsed() < timeoutMs);
    return false;
}

bool Program::WaitForMessage(const QString &text, int timeoutMs, Shown *last) const
{
    return WaitUntil([&text](const Shown &shown) { return shown.Message().contains(text); }, timeoutMs, last);
}

bool Program::WaitForNoMessage(int timeoutMs) const
{
    return WaitUntil([](const Shown &shown) { return !shown.Find(QStringLiteral("TOskMessageForm")); }, timeoutMs);
}

QString Program::Shot(const QString &name) const
{
    const QString folder = ScreenshotFolder(m_name);
    const int number = int(QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files).size()) + 1;
    const QString file =
        QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(number, 2, 10, QLatin1Char('0')).arg(name));
    Display::Shot(file);
    return file;
}

bool Program::WaitForEnd(int timeoutMs)
{
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
}

bool Program::EndedCleanly() const
{
    return m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::NormalExit
        && m_process.exitCode() == 0;
}

QString Program::Output() const
{
    return QString::fromLocal8Bit(m_process.readAll());
}

} // namespace E2e
