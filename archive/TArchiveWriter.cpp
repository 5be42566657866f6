#include "TArchiveWriter.h"

#include "ArchiveEncipher.h"
#include "ArchiveErrors.h"
#include "ArchiveFormat.h"
#include "Cp1250.h"
#include "Crc32.h"
#include "WholeFile.h"

#include <QDir>
#include <QtEndian>

#include <zlib.h>

namespace {

QByteArray ShortString(const QByteArray &bytes, const QString &what)
{
    if (bytes.size() > 255)
        throw EArchiveFailure(QStringLiteral("Za długi tekst (%1)").arg(what));
    return QByteArray(1, static_cast<char>(bytes.size())) + bytes;
}

QByteArray SingleByteText(const QString &text)
{
    const std::optional<QByteArray> bytes = Cp1250::Encode(text);
    if (!bytes)
        throw EArchiveFailure(QStringLiteral("Nazwa spoza strony kodowej Windows-1250: %1").arg(text));
    return *bytes;
}

void AppendInt32(QByteArray &out, qint32 value)
{
    char bytes[4];
    qToLittleEndian<qint32>(value, bytes);
    out.append(bytes, 4);
}

void AppendUInt32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    out.append(bytes, 4);
}

qint32 CheckedInt32(qint64 value, const QString &what)
{
    if (value < 0 || value > std::numeric_limits<qint32>::max())
        throw EArchiveFailure(QStringLiteral("Za duże archiwum (%1)").arg(what));
    return static_cast<qint32>(value);
}

} // namespace

QByteArray ZlibCompress(const QByteArray &bytes)
{
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    QByteArray stream(static_cast<qsizetype>(size), '\0');
    if (compress2(reinterpret_cast<Bytef *>(stream.data()), &size, reinterpret_cast<const Bytef *>(bytes.constData()),
                  static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION)
        != Z_OK)
        throw EArchiveFailure(QStringLiteral("Błąd pakowania danych"));
    stream.truncate(static_cast<qsizetype>(size));
    return stream;
}

void TArchiveWriter::AddUser(const QString &name, const QByteArray &data)
{
    const QByteArray nameBytes = SingleByteText(name);
    if (nameBytes.size() > 240)
        throw EArchiveFailure(QStringLiteral("Za długa nazwa użytkownika: %1").arg(name));
    if (data.size() > 255)
        throw EArchiveFailure(QStringLiteral("Za długie dane użytkownika: %1").arg(name));
    if (m_users.size() >= static_cast<size_t>(ArchiveFormat::MaxUserCount))
        throw EArchiveFailure(QStringLiteral("Za dużo użytkowników (najwyżej %1)").arg(ArchiveFormat::MaxUserCount));
    m_users.push_back({nameBytes, data});
}

void TArchiveWriter::AddMember(const QString &name, const QByteArray &content)
{
    m_members.push_back(Pack(name, content, m_encrypted, m_password));
}

QByteArray TArchiveWriter::EncipherStream(const QByteArray &stream, const QByteArray &password)
{
    const QByteArray key = password.left(255);
    const QByteArray ivText = QByteArray::number(Crc32(0, key.constData(), key.size()));
    QByteArray stored;
    for (qsizetype at = 0; at < stream.size(); at += ArchiveFormat::ChunkPlainSize)
        stored += ArchiveEncipher::EncryptStream(stream.mid(at, ArchiveFormat::ChunkPlainSize), password, ivText);
    return stored;
}

void TArchiveWriter::CheckMemberSize(const QString &name, qint64 size)
{
    // The reader unpacks nothing larger.
    if (size > ArchiveFormat::MaxMemberSize)
        throw EArchiveFailure(
            QStringLiteral("Za duży plik: %1 (najwyżej %2 bajtów)").arg(name).arg(ArchiveFormat::MaxMemberSize));
}

TPackedMember TArchiveWriter::Pack(const QString &name, const QByteArray &content, bool encrypted,
                                   const QByteArray &password)
{
    // Size 0 is how the format marks a damaged record, so an empty file cannot be a member.
    if (content.isEmpty())
        throw EArchiveFailure(QStringLiteral("Pusty plik: %1").arg(name));
    CheckMemberSize(name, content.size());
    TPackedMember member;
    member.Name = name;
    const QByteArray stream = ZlibCompress(content);
    member.Item.Size = CheckedInt32(content.size(), name);
    member.Item.Encrypted = encrypted ? 1 : 0;
    member.Item.Crc = Crc32(0, stream.constData(), std::min<qint64>(stream.size(), ArchiveFormat::CrcSpan));
    member.Stored = encrypted ? EncipherStream(stream, password) : stream;
    member.Item.PackedSize = CheckedInt32(member.Stored.size(), name);
    return member;
}

QByteArray TArchiveWriter::ToBytes() const
{
    QByteArray directory;
    qint64 offset = 0;
    for (const TPackedMember &member : m_members) {
        directory += ShortString(SingleByteText(member.Name), member.Name);
        const TArchiveItem &item = member.Item;
        AppendInt32(directory, item.Size);
        AppendInt32(directory, CheckedInt32(offset, member.Name));
        AppendInt32(directory, item.PackedSize);
        AppendInt32(directory, item.Reserved1);
        AppendInt32(directory, item.Reserved2);
        directory.append(static_cast<char>(item.Encrypted));
        AppendUInt32(directory, item.Crc);
        offset += member.Stored.size();
    }

    QByteArray out = ShortString(m_signature, QStringLiteral("sygnatura"));
    AppendInt32(out, CheckedInt32(directory.size(), QStringLiteral("katalog")));
    AppendInt32(out, 0); // reserved
    AppendInt32(out, CheckedInt32(static_cast<qint64>(m_members.size()), QStringLiteral("liczba plików")));
    out.append(static_cast<char>(m_flags));
    AppendInt32(out, CheckedInt32(static_cast<qint64>(m_users.size()), QStringLiteral("liczba użytkowników")));
    const qsizetype usersStart = out.size();
    for (size_t i = 0; i < m_users.size(); ++i) {
        const QByteArray keyText = QByteArray::number(static_cast<qulonglong>(i));
        const QByteArray ivText = QByteArray::number(static_cast<qulonglong>(i), 16).toUpper().rightJustified(8, '0');
        out +=
            ShortString(ArchiveEncipher::EncryptString(m_users[i].Name, keyText, ivText), QStringLiteral("użytkownik"));
        out += ShortString(m_users[i].Data, QStringLiteral("dane użytkownika"));
    }
    if (out.size() - usersStart > ArchiveFormat::MaxUserRecordsSize)
        throw EArchiveFailure(
            QStringLiteral("Za dużo danych użytkowników (najwyżej %1 bajtów)").arg(ArchiveFormat::MaxUserRecordsSize));
    out += ZlibCompress(directory);
    for (const TPackedMember &member : m_members)
        out += member.Stored;
    return out;
}

void TArchiveWriter::WriteTo(const QString &path) const
{
    const QByteArray bytes = ToBytes();
    if (const WholeFile::Result written = WholeFile::Replace(path, bytes); !written.Ok())
        throw EStreamError(QStringLiteral("Nie można zapisać pliku %1").arg(QDir::toNativeSeparators(written.error)));
}
