#include "ProgramHome.h"

#include "WholeFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

const QString kMarker = QStringLiteral("vialto-installed");
const QString kDelivered = QStringLiteral(".vialto-delivered");
const QString kSettings = QStringLiteral("vialto.ini");
const QString kDatabase = QStringLiteral("baza.db");

QString WithSeparator(QString folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// What identifies one installed copy of a delivered file: its size and time.
QString Identity(const QFileInfo &info)
{
    return QStringLiteral("%1\t%2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
}

// The delivered files that are replaced as a whole, relative to the installed folder.
QStringList ReplacedFiles(const QString &installed)
{
    QStringList files;
    for (const QString &folder : {QStringLiteral("Dane"), QStringLiteral("fonts")}) {
        QDirIterator it(installed + folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next().mid(installed.size());
    }
    if (QFileInfo(installed + QStringLiteral("img.db")).isFile())
        files << QStringLiteral("img.db");
    files.sort();
    return files;
}

QMap<QString, QString> ReadDelivered(const QString &home)
{
    QMap<QString, QString> delivered;
    QFile file(home + kDelivered);
    if (!file.open(QIODevice::ReadOnly))
        return delivered;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const int tab = line.indexOf('\t');
        if (tab > 0)
            delivered.insert(QString::fromUtf8(line.left(tab)), QString::fromUtf8(line.mid(tab + 1)));
    }
    return delivered;
}

// The file mode this process gives a new file (0666 without the umask).
QFileDevice::Permissions NewFilePermissions()
{
#ifdef Q_OS_UNIX
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions permissions;
    if (mode & S_IRUSR)
        permissions |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (mode & S_IWUSR)
        permissions |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (mode & S_IRGRP)
        permissions |= QFileDevice::ReadGroup;
    if (mode & S_IWGRP)
        permissions |= QFileDevice::WriteGroup;
    if (mode & S_IROTH)
        permissions |= QFileDevice::ReadOther;
    if (mode & S_IWOTH)
        permissions |= QFileDevice::WriteOther;
    return permissions;
#else
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner;
#endif
}

// Puts bytes at path whole: written under a temporary name beside it, then renamed over it,
// so that a program reading the old file keeps reading it and nobody sees half a file.
bool WriteWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("nie można utworzyć katalogu %1").arg(QFileInfo(path).absolutePath());
        return false;
    }
    const WholeFile::Result written = WholeFile::Replace(path, bytes, NewFilePermissions());
    if (!written.Ok()) {
        *error = QStringLiteral("nie można zapisać %1").arg(written.error);
        return false;
    }
    return true;
}

bool CopyWhole(const QString &from, const QString &to, QString *error)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("nie można odczytać %1: %2").arg(from, source.errorString());
        return false;
    }
    return WriteWhole(to, source.readAll(), error);
}

bool IsSection(const QByteArray &trimmed)
{
    return trimmed.startsWith('[') && trimmed.contains(']');
}

QByteArray SectionName(const QByteArray &trimmed)
{
    return trimmed.mid(1, trimmed.indexOf(']') - 1).trimmed().toLower();
}

// The key of a "Key=value" line, or of a commented-out ";Key=value" one.
QByteArray KeyOf(QByteArray trimmed)
{
    if (trimmed.startsWith(';'))
        trimmed = trimmed.mid(1).trimmed();
    const int equals = trimmed.indexOf('=');
    return equals > 0 ? trimmed.left(equals).trimmed().toLower() : QByteArray();
}

} // namespace

bool ProgramHome::IsInstalled(const QString &applicationFolder)
{
    return QFileInfo(WithSeparator(applicationFolder) + kMarker).isFile();
}

QString ProgramHome::Choose(const QString &explicitFolder, const QString &applicationFolder)
{
    if (!explicitFolder.isEmpty())
        return WithSeparator(explicitFolder);
    if (IsInstalled(applicationFolder)) {
        const QString home = qEnvironmentVariable("VIALTO_HOME");
        return home.isEmpty() ? MachineFolder() : WithSeparator(QDir(home).absolutePath());
    }
    return WithSeparator(applicationFolder);
}

QString ProgramHome::PrepareIfInstalled(const QString &applicationFolder, const QString &programFolder)
{
    if (!IsInstalled(applicationFolder))
        return {};
    const Outcome outcome = Prepare(applicationFolder, programFolder);
    if (outcome.error.isEmpty())
        return {};
    QString message =
        QStringLiteral("Nie można przygotować katalogu programu %1: %2").arg(programFolder, outcome.error);
    if (QDir::cleanPath(programFolder) == QDir::cleanPath(MachineFolder()))
        message += QStringLiteral(". Katalog jest wspólny dla członków grupy vialto (adduser UŻYTKOWNIK vialto, "
                                  "potem ponowne zalogowanie); własny katalog wskazuje zmienna VIALTO_HOME.");
    return message;
}

ProgramHome::Outcome ProgramHome::Prepare(const QString &installedFolder, const QString &homeFolder)
{
    const QString installed = WithSeparator(QDir(installedFolder).absolutePath());
    const QString home = WithSeparator(QDir(homeFolder).absolutePath());
    Outcome outcome;
    if (!QDir().mkpath(home)) {
        outcome.error = QStringLiteral("nie można go utworzyć");
        return outcome;
    }
#ifdef Q_OS_UNIX
    struct stat folder;
    if (::stat(QFile::encodeName(home).constData(), &folder) == 0 && (folder.st_mode & S_ISGID)) {
        // A folder shared by a group: what this run creates there (database journals,
        // exported sheets) must stay writable for the group's other members.
        ::umask(::umask(0) & ~mode_t(0070));
    }
#endif

    QLockFile lock(home + QStringLiteral(".vialto-prepare.lock"));
    lock.setStaleLockTime(60000);
    if (!lock.tryLock(60000)) {
        outcome.error = lock.error() == QLockFile::PermissionError
            ? QStringLiteral("brak prawa zapisu")
            : QStringLiteral("inny program przygotowuje go od ponad minuty");
        return outcome;
    }

    const QMap<QString, QString> before = ReadDelivered(home);
    QMap<QString, QString> after;
    QString error;

    for (const QString &relative : ReplacedFiles(installed)) {
        const QString identity = Identity(QFileInfo(installed + relative));
        after.insert(relative, identity);
        if (before.value(relative) == identity && QFileInfo(home + relative).isFile())
            continue;
        if (!CopyWhole(installed + relative, home + relative, &error)) {
            outcome.error = error;
            return outcome;
        }
        outcome.copied << relative;
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (it.key() == kSettings || after.contains(it.key()))
            continue;
        if (QFile::remove(home + it.key()))
            outcome.removed << it.key();
    }

    const QFileInfo settings(installed + kSettings);
    if (settings.isFile()) {
        const QString identity = Identity(settings);
        after.insert(kSettings, identity);
        const QFileInfo schoolSettings(home + kSettings);
        if (!schoolSettings.exists()) {
            if (!CopyWhole(installed + kSettings, home + kSettings, &error)) {
                outcome.error = error;
                return outcome;
            }
            outcome.copied << kSettings;
        } else if (before.value(kSettings) != identity && schoolSettings.isFile()) {
            // A settings file that is no regular file (a link somewhere) is the school's
            // business and stays as it is.
            QFile delivered(installed + kSettings);
            QFile school(home + kSettings);
            if (!delivered.open(QIODevice::ReadOnly) || !school.open(QIODevice::ReadOnly)) {
                outcome.error = QStringLiteral("nie można odczytać pliku ustawień");
                return outcome;
            }
            const QByteArray merged = MergedSettings(delivered.readAll(), school.readAll());
            school.close();
            if (!WriteWhole(home + kSettings, merged, &error)) {
                outcome.error = error;
                return outcome;
            }
            outcome.settingsMerged = true;
        }
    }

    if (!QFileInfo::exists(home + kDatabase) && QFileInfo(installed + kDatabase).isFile()) {
        if (!CopyWhole(installed + kDatabase, home + kDatabase, &error)) {
            outcome.error = error;
            return outcome;
        }
        outcome.copied << kDatabase;
    }

    if (after != before) {
        QByteArray list;
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            list += it.key().toUtf8() + '\t' + it.value().toUtf8() + '\n';
        if (!WriteWhole(home + kDelivered, list, &error))
            outcome.error = error;
    }
    return outcome;
}

QByteArray ProgramHome::MergedSettings(const QByteArray &delivered, const QByteArray &school)
{
    const QByteArray newline = delivered.contains("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QList<QByteArray> lines = delivered.split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    QByteArray section;
    QByteArray sectionHeader;
    for (QByteArray line : school.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray trimmed = line.trimmed();
        if (IsSection(trimmed)) {
            section = SectionName(trimmed);
            sectionHeader = trimmed;
            continue;
        }
        if (trimmed.startsWith(';') || trimmed.startsWith('#'))
            continue;
        const QByteArray key = KeyOf(trimmed);
        if (key.isEmpty())
            continue;

        // The key's line in the section of the delivered file: its last one set, else its
        // last one commented out; else after the section's last line that is not empty.
        int sectionStart = -1;
        int setLine = -1;
        int commentedLine = -1;
        int lastFilled = -1;
        QByteArray current;
        for (int i = 0; i < lines.size(); ++i) {
            const QByteArray t = lines[i].trimmed();
            if (IsSection(t)) {
                current = SectionName(t);
                if (current == section) {
                    sectionStart = i;
                    lastFilled = i;
                }
                continue;
            }
            if (current != section || sectionStart < 0)
                continue;
            if (!t.isEmpty())
                lastFilled = i;
            if (KeyOf(t) == key)
                (t.startsWith(';') ? commentedLine : setLine) = i;
        }
        if (setLine >= 0)
            lines[setLine] = trimmed;
        else if (commentedLine >= 0)
            lines[commentedLine] = trimmed;
        else if (sectionStart >= 0)
            lines.insert(lastFilled + 1, trimmed);
        else if (section.isEmpty())
            lines.prepend(trimmed);
        else
            lines << QByteArray() << sectionHeader << trimmed;
    }
    return lines.join(newline) + newline;
}
