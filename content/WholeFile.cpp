#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <optional>

namespace WholeFile {

namespace {

Result Failure(const QString &path, const QString &why)
{
    return {Status::Failed, QStringLiteral("%1: %2").arg(path, why)};
}

// Writes all bytes to an open file and makes sure they reached the disk: the buffered part
// flushed, no error noted, the size on the disk that of the bytes, the data synced.
std::optional<QString> WriteChecked(QFileDevice &file, const QByteArray &bytes)
{
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError)
        return file.errorString();
    if (file.size() != bytes.size())
        return QStringLiteral("%1 of %2 bytes written").arg(file.size()).arg(bytes.size());
    if (::fsync(file.handle()) != 0)
        return qt_error_string(errno);
    return std::nullopt;
}

} // namespace

Result Replace(const QString &path, const QByteArray &bytes, std::optional<QFileDevice::Permissions> permissions)
{
    QSaveFile file(path);
    // Never written in place: a failure must leave the old file as it was.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return Failure(path, file.errorString());
    if (permissions)
        file.setPermissions(*permissions);
    if (const std::optional<QString> why = WriteChecked(file, bytes)) {
        file.cancelWriting();
        file.commit();
        return Failure(path, *why);
    }
    if (!file.commit())
        return Failure(path, file.errorString());
    return {Status::Written, {}};
}

Result CreateNew(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    if (!target.dir().exists())
        return Failure(path, QStringLiteral("the folder does not exist"));
    QString made;
    QFile file;
    for (int attempt = 0; attempt < 16 && made.isEmpty(); ++attempt) {
        const QString name =
            target.dir().filePath(QStringLiteral(".%1.new-%2")
                                      .arg(target.fileName())
                                      .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        file.setFileName(name);
        // NewOnly: created here and now, never a file or a link that was there before.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            made = name;
        else if (!QFileInfo::exists(name)) // not a clash of names: the folder refuses
            return Failure(path, file.errorString());
    }
    if (made.isEmpty())
        return Failure(path, QStringLiteral("no free temporary name"));

    const std::optional<QString> why = WriteChecked(file, bytes);
    file.close();
    if (why || file.error() != QFileDevice::NoError) {
        QFile::remove(made);
        return Failure(path, why.value_or(file.errorString()));
    }

    const QByteArray from = QFile::encodeName(made);
    const QByteArray to = QFile::encodeName(path);
    int placed = -1;
#ifdef RENAME_NOREPLACE
    placed = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (placed != 0 && errno != EEXIST) // a file system without it: a hard link never replaces either
#endif
    {
        placed = ::link(from.constData(), to.constData());
        if (placed == 0)
            ::unlink(from.constData());
    }
    if (placed == 0)
        return {Status::Written, {}};
    const int code = errno;
    QFile::remove(made);
    if (code == EEXIST)
        return {Status::Exists, QStringLiteral("%1 exists").arg(path)};
    return Failure(path, qt_error_string(code));
}

} // namespace WholeFile
