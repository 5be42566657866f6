#pragma once

// The built program driven from outside, as a person drives it: started from a program
// folder of the test's own on the test run's X display, clicked and typed at with xdotool,
// its keypad a pseudo-terminal pair, its screen photographed. What it shows is read from the
// file it writes on SIGUSR1 (--dump-screen-on-signal); what it keeps, from its files and
// its database.

#include <QDir>
#include <QMap>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace E2e {

// Why the end-to-end tests cannot run here (no display, no xdotool), or empty.
QString Unavailable();
// True when a missing display must fail the test rather than skip it (CI runs).
bool MustRun();

// Ends the test function when whyNot says what this run lacks: a failure where everything
// must run (CI), a skip elsewhere. Nothing when whyNot is empty.
#define E2E_REQUIRE(whyNot)                                                                                            \
    do {                                                                                                               \
        const QString e2eWhyNot = (whyNot);                                                                            \
        if (!e2eWhyNot.isEmpty()) {                                                                                    \
            if (E2e::MustRun())                                                                                        \
                QFAIL(qPrintable(e2eWhyNot));                                                                          \
            QSKIP(qPrintable(e2eWhyNot));                                                                              \
        }                                                                                                              \
    } while (false)

// Runs a command and gives its standard output; empty when it could not run or failed.
QString RunTool(const QString &program, const QStringList &arguments, int timeoutMs = 60000,
                const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
// A tool of the build's tools folder (vialto-db, vialto-content).
QString Tool(const QString &name);

// The designed sizes of the windows the tests click on. Screens are centred in the panel
// below the 64-pixel banner of the full-screen main window; message windows and the hint
// window are centred over the main window.
namespace Sizes {
inline const QSize Frame(620, 455);      // main menu, exam start, learning menus
inline const QSize ExamScreen(788, 524); // also the learning screen
inline const QSize Message(348, 180);    // message window
inline const QSize HintWindow(620, 455); // hint window
} // namespace Sizes

// The buttons of a message window (left edges of their 87 x 33 faces at top 127).
enum class MessageButton { Ok = 130, Yes = 74, No = 186 };

// One look at what the program shows (the file it writes on SIGUSR1).
struct Shown
{
    struct Window
    {
        QString kind; // class name, "TOskMessageForm" for a message window
        QMap<QString, QString> texts;
    };

    QString current; // class of the current screen, "none" between screens
    QString screen;  // class of the screen in the panel
    QMap<QString, QString> texts;
    QList<Window> windows;

    static Shown Parse(const QByteArray &dump);
    QString Text(const QString &name) const { return texts.value(name); }
    const Window *Find(const QString &kind) const;
    // The text of the open message window, or empty when none is open.
    QString Message() const;
    QString Describe() const;
};

// A copy of the built program folder (the program, its libraries, fonts, Dane, img.db,
// vialto.ini) in a temporary folder, with a fresh baza.db made by vialto-db.
class ProgramFolder
{
public:
    ProgramFolder();
    // A folder that is there already, run by the program given (an installed program on the
    // writable folder it chooses itself).
    ProgramFolder(const QString &existing, const QString &program);
    bool IsReady() const { return m_error.isEmpty(); }
    const QString &Error() const { return m_error; }
    QString Path() const { return m_existing.isEmpty() ? m_dir.path() + QLatin1Char('/') : m_existing; }
    // The program file run on the folder.
    QString ProgramFile() const { return m_program.isEmpty() ? File(QStringLiteral("vialto")) : m_program; }
    QString File(const QString &relative) const { return Path() + relative; }
    bool Write(const QString &relative, const QByteArray &bytes) const;
    QByteArray Read(const QString &relative) const;

private:
    QTemporaryDir m_dir;
    QString m_existing; // ends in '/'
    QString m_program;
    QString m_error;
};

// The exam keypad: a pseudo-terminal pair, the program on the slave end named as Device in a
// kvklawiatura.ini of a system folder of its own; the test writes into the master end.
class Keypad
{
public:
    Keypad();
    ~Keypad();
    Keypad(const Keypad &) = delete;
    Keypad &operator=(const Keypad &) = delete;

    bool IsReady() const { return m_master >= 0; }
    const QString &Device() const { return m_device; }
    QString SystemFolder() const { return m_systemFolder.path(); }
    // One delivery: the bytes written at once. Waits a little more than one poll afterwards,
    // so that the next write is a delivery of its own.
    bool Send(const QByteArray &bytes) const;
    bool Press(int key) const { return Send(QByteArray(1, char(key))); }
    // A byte every millisecond for a while (a noisy line).
    bool Trickle(char byte, int milliseconds) const;
    // The keypad is pulled out: the master end closes.
    void Unplug();

private:
    int m_master = -1;
    QString m_device;
    QTemporaryDir m_systemFolder;
};

// One run of the program from a program folder, on the test display.
class Program
{
public:
    // name: the folder of its screenshots (the test's own, under the build folder).
    Program(const ProgramFolder &folder, QString name);
    ~Program();

    // Environment of the run (LPDEST for the default printer ...).
    void SetEnvironment(const QString &name, const QString &value);
    // The keypad's system folder of the run's settings (by default one naming no keypad).
    void UseKeypad(const Keypad &keypad) { m_systemFolder = keypad.SystemFolder(); }

    // Starts the program and waits until its main window is on display.
    bool Start(const QStringList &arguments = {});
    QString Error() const { return m_error; }
    qint64 Pid() const { return m_process.processId(); }

    // A click on the screen of the given size in the panel, at a point of its design.
    void Click(const QSize &screen, const QPoint &at) const;
    void ClickMessage(MessageButton button) const;
    // A click on the window of the given size centred over the main window.
    void ClickCentred(const QSize &window, const QPoint &at) const;
    // Keys (xdotool key names) typed at the main window.
    void Key(const QString &keys) const;
    // Keys typed at a window of the program (its id).
    void KeyTo(const QString &window, const QString &keys) const;
    // The id of the program's window whose title matches (a regular expression), or empty.
    QString WindowId(const QString &title) const;
    // The main window on top of the other programs' windows (no window manager does it).
    void Raise() const;
    QString MainWindowId() const;

    // What the program shows now; nothing when it did not answer within the time.
    std::optional<Shown> Look() const;
    // Looks until the condition holds; the last look goes into *last.
    bool WaitUntil(const std::function<bool(const Shown &)> &condition, int timeoutMs = 15000,
                   Shown *last = nullptr) const;
    // Waits for a message window showing text (a part of its message).
    bool WaitForMessage(const QString &text, int timeoutMs = 15000, Shown *last = nullptr) const;
    bool WaitForNoMessage(int timeoutMs = 15000) const;

    // A screenshot of the whole display into the test's screenshot folder; its file.
    QString Shot(const QString &name) const;

    bool WaitForEnd(int timeoutMs = 20000);
    bool EndedCleanly() const;
    QString Output() const;

    // The point on the display of a point of a screen centred in the panel.
    QPoint OnScreen(const QSize &screen, const QPoint &at) const;

private:
    QPoint Centred(const QSize &window, const QPoint &at) const;

    const ProgramFolder &m_folder;
    QString m_name;
    QString m_dumpFile;
    QProcessEnvironment m_environment;
    QString m_systemFolder;
    mutable QProcess m_process;
    QString m_error;
    QSize m_display;
};

// The display the tests run on: pointer, keys, windows and screenshots through xdotool and
// ImageMagick.
namespace Display {
QString Xdotool(const QStringList &arguments);
QSize Size();
void Click(const QPoint &at);
void Shot(const QString &file);
// Asks a window to close as a window manager's close box (or Alt+F4) does: the
// WM_DELETE_WINDOW message. False when the display or the window id cannot be used.
bool CloseWindow(const QString &windowId);
// Colours in a part of a screenshot (a photograph has thousands, a page of text a few dozen).
int ColoursIn(const QString &file, const QRect &part);
} // namespace Display

// The folder of the test's screenshots: VIALTO_E2E_SCREENSHOTS/name.
QString ScreenshotFolder(const QString &name);
// Removes the screenshots of an earlier run of the test.
void ClearScreenshots(const QString &name);

} // namespace E2e
