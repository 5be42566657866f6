#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;
class QWidget;
class TMainForm;

// What the program shows, written as text for tests that drive the built program from
// outside (they cannot read a window's widgets). Each line is "name=text" for a named label,
// text view or list of choices (line breaks as "\n"), UTF-8.
namespace ScreenDump {

// "screen=<class>" and the labels of one screen (the current screen at the end of a run).
void WriteScreen(const QWidget *screen, const QString &file);

// Everything on display: "current=<class>" (or "none") for the current screen, then
// "screen=<class>" with the texts of the screen in the panel, then "window=<class>" with the
// texts of each window open over it (message windows, the hint window, the print preview).
// Written under a temporary name and renamed, so a reader never sees half of it.
void WriteDisplay(const TMainForm &main, const QString &file);

} // namespace ScreenDump

// Writes ScreenDump::WriteDisplay to a file each time the process receives SIGUSR1 (where
// there are POSIX signals; elsewhere it does nothing). The signal only wakes the event loop,
// which writes the file between two events.
class ScreenDumpOnSignal : public QObject
{
public:
    ScreenDumpOnSignal(const TMainForm &main, QString file);
    ~ScreenDumpOnSignal() override;

private:
    void Dump();

    const TMainForm &m_main;
    const QString m_file;
    QSocketNotifier *m_notifier = nullptr;
};
