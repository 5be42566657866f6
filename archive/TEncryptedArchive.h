#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>
#include <vector>

class QIODevice;

// A member record of the directory, after its name.
struct TArchiveItem
{
    qint32 Size = 0;       // unpacked bytes; 0 marks a damaged record
    qint32 Offset = 0;     // from the start of the data area
    qint32 PackedSize = 0; // stored bytes
    qint32 Reserved1 = 0;
    qint32 Reserved2 = 0;
    quint8 Encrypted = 0;
    quint32 Crc = 0; // CRC-32 of the first 4096 bytes of the zlib stream
};

struct TArchiveEntry
{
    QString Name;
    TArchiveItem Item;
};

struct TUserItem
{
    QByteArray Data;
};

struct TUserEntry
{
    QString Name; // empty when the enciphered name does not decipher
    TUserItem Item;
};

struct InstallationSettings;

// The picture archive, read only: opened once, then asked for members by name or index.
// Every failure throws an EArchiveFailure (EEncArchError with the archive's own messages,
// EStreamError or EUnpackError from the layers below); see docs/archive-format.md.
class TEncryptedArchive
{
public:
    // password: the cipher's password as the archive stores it (Windows-1250 bytes).
    // tempParentFolder: where the private folder for unpacking large members is made (empty:
    // the system's temporary folder).
    explicit TEncryptedArchive(QByteArray password = {}, QString tempParentFolder = {});
    // The installation's archive: the password and temporary folder of its settings.
    explicit TEncryptedArchive(const InstallationSettings &settings);
    ~TEncryptedArchive();

    TEncryptedArchive(const TEncryptedArchive &) = delete;
    TEncryptedArchive &operator=(const TEncryptedArchive &) = delete;

    // A missing file leaves the archive empty without an error.
    void Open(const QString &path);

    // The index (from 1) of the first member whose name equals name, case-blind under the
    // user's locale; -1 otherwise. Index 0 is never found: it is what a screen shows
    // when a picture is missing.
    int FindFile(const QString &name) const;

    // Puts the unpacked member into buffer (sized to the member) and gives true; every
    // failure throws.
    bool ExtractFile(int index, QByteArray &buffer);

    const std::vector<TArchiveEntry> &Files() const { return m_files; }
    const std::vector<TUserEntry> &Users() const { return m_users; }
    qint64 DataStart() const { return m_dataStart; }
    quint8 Flags() const { return m_flags; }

    const QByteArray &Signature() const { return m_signature; }
    void SetSignature(const QByteArray &signature) { m_signature = signature.left(100); }
    const QByteArray &Password() const { return m_password; }
    void SetPassword(const QByteArray &password) { m_password = password; }

    static QString TempName() { return QStringLiteral("@@temp@@"); }

private:
    void ReadHeader(qint32 &directorySize, qint32 &fileCount);
    void ReadDirectory(qint32 directorySize, qint32 fileCount);
    void CheckRange(const TArchiveItem &item) const;
    std::unique_ptr<QIODevice> OpenWorkStore(bool inFile, const QString &suffix) const;
    void CopyStored(const TArchiveItem &item, QIODevice &store);
    void Decipher(QIODevice &stored, QIODevice &stream) const;

    QFile m_file;
    std::vector<TArchiveEntry> m_files;
    std::vector<TUserEntry> m_users;
    qint64 m_dataStart = 0;
    QByteArray m_signature;
    QByteArray m_password;
    QString m_tempParentFolder;
    quint8 m_flags = 1;
};
