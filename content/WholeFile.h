#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

// A file written whole or not at all. Qt's QFile and QSaveFile buffer what is written and
// report a failed flush only in close() or commit(), where it is easily lost: a full disk
// then leaves a 0-, 4096- or 8192-byte file under the final name. Here every step is checked
// (the write, the flush, the error state, the size on the disk, the sync) before the file
// gets its final name, and a failure leaves nothing behind.
namespace WholeFile {

enum class Status {
    Written, // the bytes are under the final name
    Exists,  // CreateNew only: something already has the final name; nothing was changed
    Failed,  // nothing was written; error says why
};

struct Result
{
    Status status = Status::Failed;
    QString error;

    bool Ok() const { return status == Status::Written; }
};

// Writes bytes as path, replacing the file that is there (a settings file, a dump, an
// archive the user asked to rebuild), with the permissions given or the usual ones.
Result Replace(const QString &path, const QByteArray &bytes,
               std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// Writes bytes as path only when nothing has that name: the bytes go to a fresh file
// beside it, created exclusively, and that file is linked under the final name without
// replacing (an older sheet or export of the same name is never lost, and two writers at
// once never both succeed).
Result CreateNew(const QString &path, const QByteArray &bytes);

} // namespace WholeFile
