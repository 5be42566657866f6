#include "ResultExport.h"

#include <Clock.h>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace ResultExport {

QString FileName(int userId, const QDateTime &when, int number)
{
    return QStringLiteral("%1_%2_%3.weo").arg(userId).arg(when.toString(QStringLiteral("ddMMyyyyHHmmss"))).arg(number);
}

bool WriteWhole(const QString &folder, const QString &fileName, const QByteArray &bytes)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    // QSaveFile writes a temporary file beside the target and renames it on commit, after
    // flushing it to the disk; anything that fails on the way removes the temporary file.
    // QSaveFile would write into the target of a link standing under the name.
    const QString path = QDir(folder).filePath(fileName);
    if (QFileInfo(path).isSymLink())
        return false;
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size())
        file.cancelWriting();
    return file.commit();
}

namespace {

QString Resolved(const QString &folder, const QString &programFolder)
{
    if (folder.isEmpty())
        return {};
    return QDir::isAbsolutePath(folder) ? folder : QDir(programFolder).filePath(folder);
}

} // namespace

Result Export(const QByteArray &sheet, int userId, const QString &exportFolder, const QString &programFolder,
              const Clock &clock, RandomSource &random, const Tell &tell)
{
    tell(QStringLiteral("Egzamin"),
         QStringLiteral("Włóż czystą dyskietkę do napędu A. Następnie naciśnij przycisk OK."));
    const QString name = FileName(userId, clock.Now(), random.Below(99));

    const QString folder = Resolved(exportFolder, programFolder);
    if (WriteWhole(folder, name, sheet))
        return {Outcome::ExportFolder, QDir(folder).filePath(name)};

    tell(QStringLiteral("Zapis na dysku A"),
         QStringLiteral("Wystąpił błąd podzas zapisu danych na dyskietce. Dane zostaną zapisane w katalogu "
                        "\"kopia\"."));
    const QString fallback = QDir(programFolder).filePath(QStringLiteral("Kopia"));
    if (!QFileInfo(fallback).isDir())
        QDir(programFolder).mkdir(QStringLiteral("Kopia"));
    if (WriteWhole(fallback, name, sheet))
        return {Outcome::Fallback, QDir(fallback).filePath(name)};

    tell(QStringLiteral("Zapis w katalogu \"kopia\""),
         QStringLiteral("Wystąpił błąd podzas zapisu danych w katalogu \"kopia\"."));
    return {};
}

} // namespace ResultExport
