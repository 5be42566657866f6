#include "BankInstaller.h"

#include "CatalogueError.h"
#include "DataFiles.h"
#include "DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString UnfinishedPrefix = QStringLiteral("Katalog.nowy-");

QByteArray Native(const QString &path)
{
    return QFile::encodeName(path);
}

[[noreturn]] void Fail(const QString &what, const QString &path, int error = errno)
{
    throw CatalogueError(QStringLiteral("%1 %2: %3").arg(what, path, qt_error_string(error)));
}

// Makes what was written to a file or a folder's entries last through a power cut before the
// rename that installs them.
void SyncPath(const QString &path)
{
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        Fail(QStringLiteral("Nie można otworzyć"), path);
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0)
        Fail(QStringLiteral("Nie można zapisać na dysk"), path, error);
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size() || !file.flush())
        throw CatalogueError(QStringLiteral("Nie można zapisać %1: %2").arg(path, file.errorString()));
    if (::fsync(file.handle()) != 0)
        Fail(QStringLiteral("Nie można zapisać na dysk"), path);
}

bool Exists(const QString &path)
{
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

// Swaps two names in one step (Linux renameat2). False when the file system cannot.
bool Exchange(const QString &first, const QString &second)
{
    if (::renameat2(AT_FDCWD, Native(first).constData(), AT_FDCWD, Native(second).constData(), RENAME_EXCHANGE) == 0)
        return true;
    if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)
        return false;
    Fail(QStringLiteral("Nie można zamienić folderu"), second);
}

void Rename(const QString &from, const QString &to)
{
    if (::rename(Native(from).constData(), Native(to).constData()) != 0)
        Fail(QStringLiteral("Nie można przenieść folderu %1 na").arg(from), to);
}

// Removes a folder by first moving it out of the way under an unfinished name, so that an
// interrupted removal leaves nothing the program would read.
void Discard(const QString &dataFolder, const QString &folder)
{
    if (!Exists(folder))
        return;
    const QString aside = dataFolder + UnfinishedPrefix + QStringLiteral("usuwany-%1").arg(::getpid());
    Rename(folder, aside);
    QDir(aside).removeRecursively();
}

} // namespace

BankInstaller::BankInstaller(const QString &programFolder)
    : m_dataFolder(DataFolder(programFolder).Root())
    , m_bankFolder(DataFolder(programFolder).CatalogueFolder())
{
    m_bankFolder.chop(1); // the folder itself, renamed as a whole
}

QString BankInstaller::BankFolder() const
{
    return m_bankFolder;
}

QString BankInstaller::BackupFolder() const
{
    return m_bankFolder + QStringLiteral(".poprzedni");
}

QString BankInstaller::LockFile() const
{
    return m_bankFolder + QStringLiteral(".lock");
}

void BankInstaller::RemoveUnfinished() const
{
    const QDir data(m_dataFolder);
    for (const QString &name : data.entryList({UnfinishedPrefix + QLatin1Char('*')},
                                              QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks))
        QDir(data.filePath(name)).removeRecursively();
}

void BankInstaller::PutMedia(const QString &folder, const MediaFile &file)
{
    const QString target = folder + QLatin1Char('/') + file.name;
    if (::linkat(AT_FDCWD, Native(file.source).constData(), AT_FDCWD, Native(target).constData(), AT_SYMLINK_FOLLOW)
        == 0) {
        ++m_linked;
        return;
    }
    QFile source;
    QString why;
    if (!DataFiles::OpenRegularFile(source, file.source, &why))
        throw CatalogueError(QStringLiteral("Nie można odczytać %1: %2").arg(file.source, why));
    QFile copy(target);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw CatalogueError(QStringLiteral("Nie można zapisać %1: %2").arg(target, copy.errorString()));
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(block.data(), block.size());
        if (read < 0)
            throw CatalogueError(QStringLiteral("Nie można odczytać %1: %2").arg(file.source, source.errorString()));
        if (read == 0)
            break;
        if (copy.write(block.constData(), read) != read)
            throw CatalogueError(QStringLiteral("Nie można zapisać %1: %2").arg(target, copy.errorString()));
    }
    if (!copy.flush() || ::fsync(copy.handle()) != 0)
        throw CatalogueError(QStringLiteral("Nie można zapisać %1: %2").arg(target, copy.errorString()));
    ++m_copied;
}

void BankInstaller::Install(const QByteArray &bank, const QByteArray &report, const std::vector<MediaFile> &media)
{
    if (!QDir().mkpath(m_dataFolder))
        throw CatalogueError(QStringLiteral("Nie można utworzyć folderu %1").arg(m_dataFolder));
    // One import at a time: a second one would clear the first one's unfinished folder. The
    // lock of a killed import is stale (its process is gone) and taken over.
    QLockFile lock(LockFile());
    if (!lock.tryLock(0))
        throw CatalogueError(
            lock.error() == QLockFile::LockFailedError
                ? QStringLiteral("Trwa inny import katalogu (%1); zainstalowany bank bez zmian").arg(LockFile())
                : QStringLiteral("Nie można założyć blokady %1").arg(LockFile()));
    RemoveUnfinished();

    QTemporaryDir staging(m_dataFolder + UnfinishedPrefix + QStringLiteral("XXXXXX"));
    if (!staging.isValid())
        throw CatalogueError(
            QStringLiteral("Nie można utworzyć folderu w %1: %2").arg(m_dataFolder, staging.errorString()));
    const QString mediaFolder = staging.filePath(QStringLiteral("media"));
    if (!QDir().mkdir(mediaFolder))
        throw CatalogueError(QStringLiteral("Nie można utworzyć folderu %1").arg(mediaFolder));
    for (const MediaFile &file : media)
        PutMedia(mediaFolder, file);
    WriteFile(staging.filePath(QStringLiteral("raport.txt")), report);
    WriteFile(staging.filePath(QStringLiteral("pytania.txt")), bank);
    SyncPath(mediaFolder);
    SyncPath(staging.path());

    const QString installed = BankFolder();
    if (!Exists(installed)) {
        Rename(staging.path(), installed);
        staging.setAutoRemove(false);
    } else if (Exchange(staging.path(), installed)) {
        // The staging name now holds the replaced bank: it becomes the backup.
        staging.setAutoRemove(false);
        Discard(m_dataFolder, BackupFolder());
        Rename(staging.path(), BackupFolder());
        m_keptBackup = true;
    } else {
        // A file system without the exchange: two renames, with a moment between them when
        // only the backup holds a bank.
        Discard(m_dataFolder, BackupFolder());
        Rename(installed, BackupFolder());
        try {
            Rename(staging.path(), installed);
        } catch (const CatalogueError &) {
            Rename(BackupFolder(), installed);
            throw;
        }
        staging.setAutoRemove(false);
        m_keptBackup = true;
    }
    SyncPath(m_dataFolder);
}
