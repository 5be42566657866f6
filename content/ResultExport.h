#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

class Clock;
class RandomSource;

// The export of a result sheet when no organised exam takes it: a file
// "<user>_<ddMMyyyyHHmmss>_<0..98>.weo" in the export folder (the floppy drive), or, when that
// cannot be written, in the folder "Kopia" of the program folder. A file is written whole or
// not at all, so a full or removed disk never leaves a half sheet that looks whole, and never
// under the name of an older sheet: a name that is taken gets the next number.
namespace ResultExport {

// Where the export ended.
enum class Outcome { ExportFolder, Fallback, Lost };

struct Result
{
    Outcome outcome = Outcome::Lost;
    QString path; // the file written; empty when lost
};

// The learner is told something and has read it (the program's message window).
using Tell = std::function<void(const QString &caption, const QString &message)>;

// "7_05032007141530_42.weo".
QString FileName(int userId, const QDateTime &when, int number);

// Writes bytes as fileName in folder under a temporary name, flushed to the disk, then
// linked under its name. False, leaving no part behind, when the folder is missing, any step
// fails or the name is taken (the file of that name stays as it was). The folder is never
// created here.
bool WriteWhole(const QString &folder, const QString &fileName, const QByteArray &bytes);

// Where the export starts.
enum class Start {
    ExportFolder, // the diskette message, then the export folder
    Fallback,     // the export folder is not tried: the fall-back message and "Kopia" at once
};

// The whole export with its messages: the request for a diskette, the file in exportFolder
// (relative to the program folder when relative), on failure the message of the fall-back
// and the file in "Kopia" of the program folder (made when missing), on failure again the
// message that the result is not saved. An empty (or blank) exportFolder names no drive: the
// sheet goes to "Kopia" at once, with neither the diskette request nor the fall-back message. The name takes
// the time after the diskette message and a number drawn from 0 to 98; when a file of that
// name is there already, the next number (98 is followed by 0).
Result Export(const QByteArray &sheet, int userId, const QString &exportFolder, const QString &programFolder,
              const Clock &clock, RandomSource &random, const Tell &tell, Start start = Start::ExportFolder);

} // namespace ResultExport
