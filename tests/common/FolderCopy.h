#pragma once

// Copies a folder's files with its subfolders, as tests lay out a program folder of their own.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <functional>

namespace FolderCopy {

// Copies every file below from (hidden ones too) to the same place below to, making folders as
// needed; skip, when given, names the relative paths ("Dane/x.txt") left behind. False, with
// the file named in error, at the first file that cannot be copied.
inline bool Copy(const QString &from, const QString &to, QString *error = nullptr,
                 const std::function<bool(const QString &relative)> &skip = {})
{
    const QString root = QDir(from).absolutePath() + QLatin1Char('/');
    QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString relative = file.mid(root.size());
        if (skip && skip(relative))
            continue;
        const QString target = QDir(to).filePath(relative);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target)) {
            if (error)
                *error = QStringLiteral("cannot copy %1").arg(file);
            return false;
        }
    }
    return true;
}

} // namespace FolderCopy
