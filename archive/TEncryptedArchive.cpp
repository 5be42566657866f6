#include "TEncryptedArchive.h"

#include "ArchiveErrors.h"
#include "ArchiveFormat.h"
#include "ArchiveTempDir.h"
#include "Cp1250.h"
#include "Crc32.h"
#include "DataFiles.h"
#include "InflateReader.h"
#include "InstallationSettings.h"
#include "TAESEncoder.h"

#include <QBuffer>
#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr qint64 CopyBlock = 1024 * 1024;

QString ReadPastEnd()
{
    return QStringLiteral("Nieoczekiwany koniec pliku");
}

// Reads the little-endian items of the archive header from a device; any short read
// throws, which the header guard turns into the archive's format error.
class HeaderReader
{
public:
    explicit HeaderReader(QIODevice &device)
        : m_device(device)
    {}

    QByteArray Bytes(qint64 count)
    {
        QByteArray bytes = m_device.read(count);
        if (bytes.size() != count)
            throw EStreamError(ReadPastEnd());
        return bytes;
    }

    quint8 Byte() { return static_cast<quint8>(Bytes(1)[0]); }

    qint32 Int32() { return qFromLittleEndian<qint32>(Bytes(4).constData()); }

    QByteArray ShortString() { return Bytes(Byte()); }

private:
    QIODevice &m_device;
};

// Reads member records out of the unpacked directory, never past its end.
class DirectoryReader
{
public:
    explicit DirectoryReader(const QByteArray &bytes)
        : m_bytes(bytes)
    {}

    const char *Take(qsizetype count)
    {
        if (count > m_bytes.size() - m_position)
            throw EEncArchError(EEncArchError::BadStructure());
        const char *at = m_bytes.constData() + m_position;
        m_position += count;
        return at;
    }

    QByteArray ShortString()
    {
        const auto length = static_cast<quint8>(*Take(1));
        return QByteArray(Take(length), length);
    }

    qint32 Int32() { return qFromLittleEndian<qint32>(Take(4)); }

private:
    const QByteArray &m_bytes;
    qsizetype m_position = 0;
};

// The temporary files of one extraction: leftovers are removed before, and whatever the
// extraction made is removed after it, whether it succeeds or fails.
class TempFiles
{
public:
    explicit TempFiles(const QString &parentFolder)
        : m_base(ArchiveTempDir::Path(parentFolder) + TEncryptedArchive::TempName())
    {
        Remove();
    }
    ~TempFiles() { Remove(); }

    TempFiles(const TempFiles &) = delete;
    TempFiles &operator=(const TempFiles &) = delete;

    QString PathOf(const QString &suffix) const { return m_base + suffix; }

    void Remove() const
    {
        QFile::remove(PathOf(QStringLiteral(".000")));
        QFile::remove(PathOf(QStringLiteral(".001")));
    }

private:
    QString m_base;
};

// Case-blind comparison under the user's locale. Set up once, on the first look-up:
// setting up a locale's collation is far dearer than a look-up, and start-up, which only
// opens the archive, need not pay for it.
const QCollator &CaseBlindCollator()
{
    static const QCollator collator = [] {
        QCollator made{QLocale()};
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return collator;
}

} // namespace

TEncryptedArchive::TEncryptedArchive(QByteArray password, QString tempParentFolder)
    : m_password(std::move(password))
    , m_tempParentFolder(std::move(tempParentFolder))
{}

TEncryptedArchive::TEncryptedArchive(const InstallationSettings &settings)
    : TEncryptedArchive(Cp1250::EncodeLossy(settings.archivePassword), settings.archiveTempFolder)
{}

TEncryptedArchive::~TEncryptedArchive() = default;

void TEncryptedArchive::Open(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    if (m_signature.isEmpty())
        m_signature = ArchiveFormat::DefaultSignature;

    m_file.close();
    // Only a regular file: a FIFO would hold start-up for ever, a device would never end.
    QString why;
    if (!DataFiles::OpenRegularFile(m_file, path, &why))
        throw EStreamError(QStringLiteral("Nie można otworzyć pliku %1: %2").arg(QDir::toNativeSeparators(path), why));
    m_files.clear();
    m_users.clear();

    qint32 directorySize = 0;
    qint32 fileCount = 0;
    try {
        ReadHeader(directorySize, fileCount);
    } catch (const EArchiveFailure &) {
        throw EEncArchError(EEncArchError::BadFormat());
    }
    ReadDirectory(directorySize, fileCount);
}

void TEncryptedArchive::ReadHeader(qint32 &directorySize, qint32 &fileCount)
{
    HeaderReader header(m_file);
    const QByteArray signature = header.ShortString();
    if (signature != m_signature)
        throw EEncArchError(EEncArchError::BadFormat());

    directorySize = header.Int32();
    header.Int32(); // reserved
    fileCount = header.Int32();
    m_flags = header.Byte();
    const qint32 userCount = header.Int32();

    // Outside input: sizes that cannot fit what follows (a user record is at least two
    // length bytes) or that no real archive has are damage, and must not turn into huge
    // allocations or long loops.
    if (directorySize < 0 || directorySize > ArchiveFormat::MaxDirectorySize || fileCount < 0
        || fileCount > directorySize / ArchiveFormat::MinMemberRecord || userCount < 0
        || userCount > ArchiveFormat::MaxUserCount || 2 * qint64(userCount) > m_file.size() - m_file.pos())
        throw EEncArchError(EEncArchError::BadFormat());

    const TAESEncoder &encoder = TAESEncoder::Shared();
    const qint64 usersStart = m_file.pos();
    for (qint32 i = 0; i < userCount; ++i) {
        const QByteArray enciphered = header.ShortString();
        QByteArray name;
        if (!encoder.DecryptString(enciphered, name, QByteArray::number(i),
                                   QByteArray::number(i, 16).toUpper().rightJustified(8, '0')))
            name.clear();
        TUserEntry user;
        user.Name = Cp1250::Decode(name);
        user.Item.Data = header.ShortString();
        m_users.push_back(std::move(user));
        if (m_file.pos() - usersStart > ArchiveFormat::MaxUserRecordsSize)
            throw EEncArchError(EEncArchError::BadFormat());
    }

    const qint64 left = m_file.size() - m_file.pos();
    if (directorySize > ArchiveFormat::MaxInflateRatio * left)
        throw EEncArchError(EEncArchError::BadFormat());
}

void TEncryptedArchive::ReadDirectory(qint32 directorySize, qint32 fileCount)
{
    QByteArray directory(directorySize, Qt::Uninitialized);
    InflateReader unpacker(m_file);
    unpacker.Read(directory.data(), directorySize);
    // The data area starts after the whole stream, its Adler-32 trailer included.
    unpacker.Finish();
    unpacker.Release();
    m_dataStart = m_file.pos();

    DirectoryReader records(directory);
    m_files.reserve(fileCount);
    for (qint32 i = 0; i < fileCount; ++i) {
        TArchiveEntry entry;
        entry.Name = Cp1250::Decode(records.ShortString());
        TArchiveItem &item = entry.Item;
        item.Size = records.Int32();
        item.Offset = records.Int32();
        item.PackedSize = records.Int32();
        item.Reserved1 = records.Int32();
        item.Reserved2 = records.Int32();
        item.Encrypted = static_cast<quint8>(*records.Take(1));
        item.Crc = qFromLittleEndian<quint32>(records.Take(4));
        m_files.push_back(std::move(entry));
    }
}

int TEncryptedArchive::FindFile(const QString &name) const
{
    if (name.isEmpty())
        return -1;
    const QCollator &collator = CaseBlindCollator();
    for (size_t i = 1; i < m_files.size(); ++i) {
        if (collator.compare(name, m_files[i].Name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

void TEncryptedArchive::CheckRange(const TArchiveItem &item) const
{
    // Outside input: the stored bytes must lie inside the file, and the stated size must
    // be one that so many stored bytes can inflate to and a picture can have.
    const qint64 start = m_dataStart + item.Offset;
    if (item.Size < 0 || item.Size > ArchiveFormat::MaxMemberSize || item.Offset < 0 || item.PackedSize < 0
        || start + item.PackedSize > m_file.size() || item.Size > ArchiveFormat::MaxInflateRatio * item.PackedSize)
        throw EEncArchError(EEncArchError::BadStructure());
}

std::unique_ptr<QIODevice> TEncryptedArchive::OpenWorkStore(bool inFile, const QString &path) const
{
    if (!inFile) {
        auto buffer = std::make_unique<QBuffer>();
        buffer->open(QIODevice::ReadWrite);
        return buffer;
    }
    // NewOnly: the name must be ours alone, never a file or link that was already there.
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered))
        throw EStreamError(
            QStringLiteral("Nie można utworzyć pliku %1: %2").arg(QDir::toNativeSeparators(path), file->errorString()));
    return file;
}

void TEncryptedArchive::CopyStored(const TArchiveItem &item, QIODevice &store)
{
    if (!m_file.seek(m_dataStart + item.Offset))
        throw EStreamError(ReadPastEnd());
    QByteArray block;
    qint64 left = item.PackedSize;
    while (left > 0) {
        block.resize(std::min(left, CopyBlock));
        const qint64 got = m_file.read(block.data(), block.size());
        if (got != block.size())
            throw EStreamError(ReadPastEnd());
        if (store.write(block) != got)
            throw EStreamError(QStringLiteral("Błąd zapisu pliku tymczasowego"));
        left -= got;
    }
    store.seek(0);
}

void TEncryptedArchive::Decipher(QIODevice &stored, QIODevice &stream) const
{
    const TAESEncoder &encoder = TAESEncoder::Shared();
    const QByteArray password = m_password.left(255);
    const QByteArray ivText = QByteArray::number(Crc32(0, password.constData(), password.size()));
    QByteArray chunk;
    QByteArray plain;
    while (!stored.atEnd()) {
        chunk.resize(std::min(ArchiveFormat::ChunkStoredSize, stored.bytesAvailable()));
        if (stored.read(chunk.data(), chunk.size()) != chunk.size())
            throw EStreamError(ReadPastEnd());
        // A chunk that does not decipher is damage; going on would only unpack garbage.
        if (!encoder.DecryptStream(chunk, plain, m_password, ivText))
            throw EEncArchError(EEncArchError::Corrupted());
        if (stream.write(plain) != plain.size())
            throw EStreamError(QStringLiteral("Błąd zapisu pliku tymczasowego"));
    }
    stream.seek(0);
}

bool TEncryptedArchive::ExtractFile(int index, QByteArray &buffer)
{
    if (index < 0 || static_cast<size_t>(index) >= m_files.size())
        throw EEncArchError(EEncArchError::NoMember());
    const TArchiveItem &item = m_files[index].Item;
    if (item.Size == 0) {
        buffer.clear();
        throw EEncArchError(EEncArchError::BadStructure());
    }
    CheckRange(item);

    // Large members go through two files so that their stored and deciphered bytes are
    // not held in memory as well as the unpacked result.
    const bool inFiles = item.Size >= ArchiveFormat::TempFileThreshold;
    std::unique_ptr<TempFiles> tempFiles;
    if (inFiles)
        tempFiles = std::make_unique<TempFiles>(m_tempParentFolder);
    const auto pathOf = [&](const char *suffix) {
        return tempFiles ? tempFiles->PathOf(QLatin1String(suffix)) : QString();
    };

    std::unique_ptr<QIODevice> stream = OpenWorkStore(inFiles, pathOf(".000"));
    CopyStored(item, *stream);
    if (item.Encrypted != 0) {
        std::unique_ptr<QIODevice> deciphered = OpenWorkStore(inFiles, pathOf(".001"));
        Decipher(*stream, *deciphered);
        stream = std::move(deciphered);
        if (tempFiles)
            QFile::remove(pathOf(".000"));
    }

    const QByteArray head = stream->peek(ArchiveFormat::CrcSpan);
    if (Crc32(0, head.constData(), head.size()) != item.Crc)
        throw EEncArchError(EEncArchError::Corrupted());

    buffer.resize(item.Size);
    InflateReader unpacker(*stream);
    unpacker.Read(buffer.data(), item.Size);
    // The check value covers only the start; the stream's own Adler-32 covers the rest.
    unpacker.Finish();
    return true;
}
