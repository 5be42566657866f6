#pragma once

// A file system of 64 KiB of the test's own (a tmpfs mounted over a temporary folder), to see
// what writers do when the disk fills up. Mounting needs root (or a mount namespace of the
// test's own); where it is not permitted the test skips.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class SmallDisk
{
public:
    SmallDisk()
    {
        if (!m_mountPoint.isValid())
            return;
        m_mounted = QProcess::execute(QStringLiteral("mount"),
                                      {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                       QStringLiteral("size=64k"), QStringLiteral("tmpfs"), m_mountPoint.path()})
            == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_mountPoint.path()});
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool Mounted() const { return m_mounted; }
    QString Path() const { return m_mountPoint.path(); }
    QString FilePath(const QString &name) const { return m_mountPoint.filePath(name); }

    // Fills the disk up to its last free bytes (fewer than leave) with a file of its own.
    void FillUp(qint64 leave = 0)
    {
        QFile filler(FilePath(QStringLiteral(".filler")));
        filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size())
            ;
        filler.close();
        if (leave > 0)
            filler.resize(std::max<qint64>(0, filler.size() - leave));
    }

    // The files on the disk but the filler, hidden ones included.
    QStringList Files() const
    {
        QStringList files = QDir(Path()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        files.removeAll(QStringLiteral(".filler"));
        return files;
    }

private:
    QTemporaryDir m_mountPoint;
    bool m_mounted = false;
};
