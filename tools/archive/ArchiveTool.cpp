#include "ArchiveTool.h"

#include "ArchiveErrors.h"
#include "ArchiveFormat.h"
#include "Cp1250.h"
#include "DataFiles.h"
#include "InstallationSettings.h"
#include "TArchiveWriter.h"
#include "TEncryptedArchive.h"
#include "WholeFile.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <dirent.h>
#endif

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

QString Usage()
{
    return QStringLiteral("użycie:\n"
                          "  vialto-archive [--program-folder DIR] pack OUT.db FOLDER [--first FILE] [--plain] "
                          "[--user NAME:DATA]...\n"
                          "  vialto-archive list ARCHIVE\n"
                          "  vialto-archive extract ARCHIVE NAME|#INDEX [-o FILE]\n"
                          "  vialto-archive verify ARCHIVE\n"
                          "The password and the temporary folder come from the settings file (vialto.ini) of the "
                          "program folder.\n");
}

// A member name as list and verify print it: tabs, line breaks and other control
// characters (and the backslash that starts an escape) escaped, so that one member stays
// one line of tab-separated columns.
QString Escaped(const QString &name)
{
    QString shown;
    for (const QChar c : name) {
        switch (c.unicode()) {
        case '\\':
            shown += QLatin1String("\\\\");
            break;
        case '\t':
            shown += QLatin1String("\\t");
            break;
        case '\n':
            shown += QLatin1String("\\n");
            break;
        case '\r':
            shown += QLatin1String("\\r");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                shown += c;
        }
    }
    return shown;
}

// The names of the entries of a folder as the file system holds them. A name that does not
// come back to the same bytes through the program's file names (not valid in the local
// encoding) is refused rather than left out, as a listing through QDir would do.
QStringList EntryNames(const QString &folder)
{
    QStringList names;
#ifdef Q_OS_UNIX
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        throw EStreamError(QStringLiteral("Nie można odczytać folderu %1: %2").arg(folder, qt_error_string(errno)));
    const std::unique_ptr<DIR, int (*)(DIR *)> closer(dir, ::closedir);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray raw(entry->d_name);
        if (raw == "." || raw == "..")
            continue;
        const QString name = QFile::decodeName(raw);
        if (QFile::encodeName(name) != raw)
            throw EArchiveFailure(QStringLiteral("Nazwy pliku nie można zapisać w archiwum: %1").arg(Escaped(name)));
        names.append(name);
    }
#else
    names = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
#endif
    return names;
}

// A file to pack: a regular file (never a FIFO or a device), of at most the size of a member.
QByteArray ReadMember(const QString &path, const QString &name)
{
    QFile file;
    QString why;
    if (!DataFiles::OpenRegularFile(file, path, &why))
        throw EStreamError(QStringLiteral("Nie można otworzyć pliku %1: %2").arg(path, why));
    TArchiveWriter::CheckMemberSize(name, file.size());
    const QByteArray content = file.read(ArchiveFormat::MaxMemberSize + 1);
    TArchiveWriter::CheckMemberSize(name, content.size());
    return content;
}

// The members whose stored bytes overlap those of another member. A written archive stores
// each member's bytes once, one after the other; members sharing bytes would let a small
// file make verify unpack the same bytes without end.
std::vector<bool> OverlappingMembers(const std::vector<TArchiveEntry> &files)
{
    std::vector<size_t> order;
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i].Item.PackedSize > 0 && files[i].Item.Offset >= 0)
            order.push_back(i);
    }
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return files[a].Item.Offset < files[b].Item.Offset; });
    std::vector<bool> overlapping(files.size(), false);
    qint64 furthestEnd = -1;
    size_t furthest = 0;
    for (const size_t i : order) {
        const TArchiveItem &item = files[i].Item;
        if (item.Offset < furthestEnd) {
            overlapping[i] = true;
            overlapping[furthest] = true;
        }
        const qint64 end = qint64(item.Offset) + item.PackedSize;
        if (end > furthestEnd) {
            furthestEnd = end;
            furthest = i;
        }
    }
    return overlapping;
}

// A parser for one command: its options, and the number of positional arguments it takes.
bool Parse(QCommandLineParser &parser, const QString &command, const QStringList &arguments, qsizetype positional)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    return parser.parse(QStringList{command} + arguments) && parser.positionalArguments().size() == positional;
}

} // namespace

ArchiveTool::ArchiveTool(FILE *out, FILE *err, const InstallationSettings &settings)
    : m_out(out)
    , m_err(err)
    , m_settings(settings)
{}

void ArchiveTool::Print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

int ArchiveTool::Usage()
{
    Print(m_err, ::Usage());
    return 2;
}

int ArchiveTool::Run(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return Usage();
    const QString command = arguments.first();
    const QStringList rest = arguments.mid(1);
    try {
        if (command == QLatin1String("pack"))
            return Pack(rest);
        if (command == QLatin1String("list"))
            return List(rest);
        if (command == QLatin1String("extract"))
            return Extract(rest);
        if (command == QLatin1String("verify"))
            return Verify(rest);
    } catch (const EArchiveFailure &failure) {
        Print(m_err, failure.Message() + QLatin1Char('\n'));
        return 1;
    } catch (const std::exception &failure) {
        Print(m_err, QString::fromLocal8Bit(failure.what()) + QLatin1Char('\n'));
        return 1;
    }
    return Usage();
}

int ArchiveTool::Pack(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption plainOption(QStringLiteral("plain"));
    const QCommandLineOption firstOption(QStringLiteral("first"), {}, QStringLiteral("FILE"));
    const QCommandLineOption userOption(QStringLiteral("user"), {}, QStringLiteral("NAME:DATA"));
    parser.addOptions({plainOption, firstOption, userOption});
    if (!Parse(parser, QStringLiteral("pack"), arguments, 2))
        return Usage();
    TArchiveWriter writer;
    for (const QString &user : parser.values(userOption)) {
        const qsizetype colon = user.indexOf(QLatin1Char(':'));
        if (colon < 0)
            return Usage();
        writer.AddUser(user.left(colon), Cp1250::EncodeLossy(user.mid(colon + 1)));
    }
    const bool plain = parser.isSet(plainOption);
    const QString first = parser.value(firstOption);
    const QStringList positional = parser.positionalArguments();
    const QString outPath = positional[0];
    const QDir folder(positional[1]);
    if (!folder.exists())
        throw EStreamError(QStringLiteral("Brak folderu %1").arg(positional[1]));

    // Every entry but the folders is packed: a file whose name cannot be stored, or that is
    // not a regular file, stops the packing rather than going missing from the archive.
    QStringList names = EntryNames(folder.path());
    // The archive may be written into the folder it packs; never pack it into itself.
    const QFileInfo outInfo(outPath);
    names.removeIf([&](const QString &name) {
        const QFileInfo info(folder.filePath(name));
        return info.isDir() || info.absoluteFilePath() == outInfo.absoluteFilePath();
    });
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    for (const QString &name : std::as_const(names)) {
        const std::optional<QByteArray> stored = Cp1250::Encode(name);
        if (!stored || stored->size() > 255)
            throw EArchiveFailure(QStringLiteral("Nazwy pliku nie można zapisać w archiwum: %1").arg(Escaped(name)));
    }
    if (!first.isEmpty()) {
        if (!names.contains(first))
            throw EStreamError(QStringLiteral("Brak pliku %1 w folderze").arg(first));
        names.removeOne(first);
        names.prepend(first);
    }

    writer.SetEncrypted(!plain);
    writer.SetPassword(Cp1250::EncodeLossy(m_settings.archivePassword));
    for (const QString &name : names)
        writer.AddMember(name, ReadMember(folder.filePath(name), name));
    writer.WriteTo(outPath);
    return 0;
}

// A missing archive opens empty; list and verify report it as extraction does.
void ArchiveTool::OpenExisting(TEncryptedArchive &archive, const QString &path)
{
    if (!QFileInfo::exists(path))
        throw EEncArchError(EEncArchError::NoMember());
    archive.Open(path);
}

int ArchiveTool::List(const QStringList &arguments)
{
    QCommandLineParser parser;
    if (!Parse(parser, QStringLiteral("list"), arguments, 1))
        return Usage();
    TEncryptedArchive archive(m_settings);
    OpenExisting(archive, parser.positionalArguments().constFirst());
    const auto &files = archive.Files();
    for (size_t i = 0; i < files.size(); ++i) {
        const TArchiveItem &item = files[i].Item;
        Print(m_out,
              QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                  .arg(i)
                  .arg(Escaped(files[i].Name))
                  .arg(item.Size)
                  .arg(item.PackedSize)
                  .arg(item.Encrypted));
    }
    return 0;
}

int ArchiveTool::Extract(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption outOption(QStringLiteral("o"), {}, QStringLiteral("FILE"));
    parser.addOption(outOption);
    if (!Parse(parser, QStringLiteral("extract"), arguments, 2))
        return Usage();
    const QStringList positional = parser.positionalArguments();
    const QString outPath = parser.value(outOption);

    TEncryptedArchive archive(m_settings);
    archive.Open(positional[0]);
    const QString which = positional[1];
    int index = -1;
    if (which.startsWith(QLatin1Char('#'))) {
        bool isNumber = false;
        index = which.mid(1).toInt(&isNumber);
        if (!isNumber)
            return Usage();
    } else {
        index = archive.FindFile(which);
    }

    QByteArray content;
    archive.ExtractFile(index, content);
    if (outPath.isEmpty()) {
        if (std::fwrite(content.constData(), 1, static_cast<size_t>(content.size()), m_out)
                != static_cast<size_t>(content.size())
            || std::fflush(m_out) != 0)
            throw EStreamError(QStringLiteral("Błąd zapisu na standardowe wyjście"));
        return 0;
    }
    if (const WholeFile::Result written = WholeFile::Replace(outPath, content); !written.Ok())
        throw EStreamError(QStringLiteral("Nie można zapisać pliku %1").arg(written.error));
    return 0;
}

int ArchiveTool::Verify(const QStringList &arguments)
{
    QCommandLineParser parser;
    if (!Parse(parser, QStringLiteral("verify"), arguments, 1))
        return Usage();
    TEncryptedArchive archive(m_settings);
    OpenExisting(archive, parser.positionalArguments().constFirst());
    int failed = 0;
    const auto &files = archive.Files();
    const std::vector<bool> overlapping = OverlappingMembers(files);
    for (size_t i = 0; i < files.size(); ++i) {
        QString failure;
        if (overlapping[i]) {
            failure = EEncArchError::BadStructure();
        } else {
            QByteArray content;
            try {
                archive.ExtractFile(static_cast<int>(i), content);
            } catch (const EArchiveFailure &error) {
                failure = error.Message();
            }
        }
        if (!failure.isEmpty()) {
            ++failed;
            Print(m_err, QStringLiteral("%1\t%2\t%3\n").arg(i).arg(Escaped(files[i].Name), failure));
        }
    }
    Print(m_out, QStringLiteral("%1 plików, %2 błędnych\n").arg(files.size()).arg(failed));
    return failed == 0 ? 0 : 1;
}
