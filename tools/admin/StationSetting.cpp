#include "StationSetting.h"

#include "AdminFailure.h"

#include <Cp1250.h>
#include <DataFiles.h>
#include <WholeFile.h>

#include <QFile>
#include <QFileInfo>
#include <QVector>

namespace {

struct Line
{
    QByteArray text;   // without its end
    QByteArray ending; // "\r\n", "\n", "\r" or nothing for a last line without one
};

QVector<Line> SplitKeepingEnds(const QByteArray &ini)
{
    QVector<Line> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < ini.size(); ++i) {
        if (ini[i] != '\r' && ini[i] != '\n')
            continue;
        const qsizetype endLength = ini[i] == '\r' && i + 1 < ini.size() && ini[i + 1] == '\n' ? 2 : 1;
        lines.append({ini.mid(start, i - start), ini.mid(i, endLength)});
        i += endLength - 1;
        start = i + 1;
    }
    if (start < ini.size())
        lines.append({ini.mid(start), QByteArray()});
    return lines;
}

// Trimmed of codes up to 32 at both ends, as the reader trims every line.
QByteArray Trimmed(const QByteArray &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32)
        --end;
    return text.mid(begin, end - begin);
}

// The section a line opens, or nothing.
std::optional<QByteArray> SectionOf(const QByteArray &line)
{
    const QByteArray trimmed = Trimmed(line);
    if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']')
        return std::nullopt;
    return Cp1250::Upper(Trimmed(trimmed.mid(1, trimmed.size() - 2)));
}

bool IsKey(const QByteArray &line, const QByteArray &upperKey)
{
    const QByteArray trimmed = Trimmed(line);
    if (trimmed.startsWith(';'))
        return false;
    const qsizetype equals = trimmed.indexOf('=');
    return equals > 0 && Cp1250::Upper(Trimmed(trimmed.left(equals))) == upperKey;
}

} // namespace

namespace StationSetting {

QByteArray WithKey(const QByteArray &ini, const QString &section, const QString &key, const QString &value)
{
    QVector<Line> lines = SplitKeepingEnds(ini);
    const QByteArray upperSection = Cp1250::Upper(section.toLatin1());
    const QByteArray upperKey = Cp1250::Upper(key.toLatin1());
    const QByteArray entry = key.toLatin1() + '=' + value.toLatin1();
    QByteArray newline = "\r\n";
    for (const Line &line : lines) {
        if (!line.ending.isEmpty()) {
            newline = line.ending;
            break;
        }
    }

    // The last section of the name is the one the reader uses.
    qsizetype sectionLine = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (SectionOf(lines[i].text) == upperSection)
            sectionLine = i;
    }
    if (sectionLine < 0) {
        if (!lines.isEmpty() && lines.last().ending.isEmpty())
            lines.last().ending = newline;
        if (!lines.isEmpty() && !Trimmed(lines.last().text).isEmpty())
            lines.append({QByteArray(), newline});
        lines.append({'[' + section.toLatin1() + ']', newline});
        lines.append({entry, newline});
    } else {
        qsizetype sectionEnd = lines.size();
        for (qsizetype i = sectionLine + 1; i < lines.size(); ++i) {
            if (SectionOf(lines[i].text)) {
                sectionEnd = i;
                break;
            }
        }
        qsizetype keyLine = -1;
        qsizetype lastFilled = sectionLine;
        for (qsizetype i = sectionLine + 1; i < sectionEnd; ++i) {
            if (IsKey(lines[i].text, upperKey))
                keyLine = i;
            if (!Trimmed(lines[i].text).isEmpty())
                lastFilled = i;
        }
        if (keyLine >= 0) {
            lines[keyLine].text = entry;
        } else {
            if (lines[lastFilled].ending.isEmpty())
                lines[lastFilled].ending = newline;
            lines.insert(lastFilled + 1, {entry, newline});
        }
    }
    QByteArray text;
    for (const Line &line : lines)
        text += line.text + line.ending;
    return text;
}

void WriteKeys(const QString &file, const QString &section, const QList<QPair<QString, QString>> &keys)
{
    // A file that is there but is no settings file the program could read (not a regular
    // file, or beyond the size of one) is left alone rather than replaced.
    QByteArray ini;
    QFile current(file);
    const bool exists = current.exists() || QFileInfo(file).isSymLink();
    if (exists) {
        const std::optional<QByteArray> text = DataFiles::Read(file, DataFiles::Kind::Ini);
        if (!text)
            throw AdminFailure(
                QStringLiteral("nie można odczytać pliku %1 jako pliku ustawień; nic nie zmieniono").arg(file));
        ini = *text;
    }
    // QSaveFile writes into the target of a link: the settings file must be a file of its own.
    if (QFileInfo(file).isSymLink())
        throw AdminFailure(QStringLiteral("plik %1 jest dowiązaniem symbolicznym; nic nie zmieniono").arg(file));
    for (const auto &[key, value] : keys)
        ini = WithKey(ini, section, key, value);
    const WholeFile::Result written = WholeFile::Replace(
        file, ini, exists ? std::optional<QFileDevice::Permissions>(current.permissions()) : std::nullopt);
    if (!written.Ok())
        throw AdminFailure(QStringLiteral("nie można zapisać pliku %1").arg(written.error));
}

void WriteStationUser(const QString &file, int userId)
{
    WriteKeys(file, QStringLiteral("Station"), {{QStringLiteral("User"), QString::number(userId)}});
}

} // namespace StationSetting
