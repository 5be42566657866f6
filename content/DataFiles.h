#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QFile;

// The reading of the files that come from outside the program (the data folder's text files,
// all Windows-1250, the settings files, files given to the tools): sets as lines, pages as
// text, and the crossing of a page to UTF-8 for the printing library. INI files are read
// with IniDocument, which reads through here.
//
// Anyone who can write to the program folder can put anything in the place of a data file,
// so every read takes only a regular file (a link to one included; a FIFO, a device or a
// folder is refused without waiting on it) and only up to a size cap of its kind, far above
// any real file of that kind (docs/content.md, "Limits"). A refused file reads as missing.
namespace DataFiles {

enum class Kind {
    Ini,  // settings and INI files: 1 MiB
    Set,  // question set files: 64 KiB
    Page, // page templates and pages: 1 MiB
    Bank, // question bank files given to the tools: 16 MiB
};

constexpr qint64 MaxIniSize = qint64(1) << 20;
constexpr qint64 MaxSetSize = qint64(64) << 10;
constexpr qint64 MaxPageSize = qint64(1) << 20;
constexpr qint64 MaxBankSize = qint64(16) << 20;

qint64 SizeCap(Kind kind);

// Opens path for reading when it is a regular file; otherwise false, with why in *error.
// Never blocks on a FIFO: the check is made on the opened file itself.
bool OpenRegularFile(QFile &file, const QString &path, QString *error = nullptr);

// The whole file when it is a regular file of at most maxSize bytes; nothing otherwise
// (missing, unreadable, not a regular file, larger).
std::optional<QByteArray> ReadAtMost(const QString &path, qint64 maxSize);

// The whole file within the cap of its kind, or nothing (see ReadAtMost).
std::optional<QByteArray> Read(const QString &path, Kind kind = Kind::Page);

// Windows-1250 text as lines: a line ends at CR, LF or CR LF, and a final line break
// starts no further line. Lines are kept exactly as written (an empty line stays).
QStringList SplitLines(const QByteArray &text);

// A set file's lines (question keys, in order), or nothing when the file is missing or
// refused.
std::optional<QStringList> ReadLines(const QString &path);

// A Windows-1250 page as UTF-8, the form the printing library takes.
QByteArray PageToUtf8(const QByteArray &page);

} // namespace DataFiles
