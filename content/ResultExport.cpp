#include "ResultExport.h"

#include <Clock.h>
#include <WholeFile.h>

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace ResultExport {

namespace {

constexpr int NameNumbers = 99;

QString Resolved(const QString &folder, const QString &programFolder)
{
    if (folder.isEmpty())
        return {};
    return QDir::isAbsolutePath(folder) ? folder : QDir(programFolder).filePath(folder);
}

WholeFile::Status Place(const QString &folder, const QString &fileName, const QByteArray &bytes)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return WholeFile::Status::Failed;
    return WholeFile::CreateNew(QDir(folder).filePath(fileName), bytes).status;
}

// The sheet in folder under the first free name from the drawn number on; the path written.
std::optional<QString> PlaceUnderFreeName(const QString &folder, int userId, const QDateTime &when, int number,
                                          const QByteArray &sheet)
{
    for (int tried = 0; tried < NameNumbers; ++tried) {
        const QString name = FileName(userId, when, (number + tried) % NameNumbers);
        switch (Place(folder, name, sheet)) {
        case WholeFile::Status::Written:
            return QDir(folder).filePath(name);
        case WholeFile::Status::Exists:
            continue;
        case WholeFile::Status::Failed:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

QString FileName(int userId, const QDateTime &when, int number)
{
    return QStringLiteral("%1_%2_%3.weo").arg(userId).arg(when.toString(QStringLiteral("ddMMyyyyHHmmss"))).arg(number);
}

bool WriteWhole(const QString &folder, const QString &fileName, const QByteArray &bytes)
{
    return Place(folder, fileName, bytes) == WholeFile::Status::Written;
}

Result Export(const QByteArray &sheet, int userId, const QString &exportFolder, const QString &programFolder,
              const Clock &clock, RandomSource &random, const Tell &tell, Start start)
{
    // With no export folder set (a learner at home) there is no diskette to ask for and no
    // failure to tell: the sheet goes to "Kopia" as a matter of course.
    const bool noExportFolder = exportFolder.trimmed().isEmpty();
    const bool viaExportFolder = start == Start::ExportFolder && !noExportFolder;
    if (viaExportFolder)
        tell(QStringLiteral("Egzamin"),
             QStringLiteral("Włóż czystą dyskietkę do napędu A. Następnie naciśnij przycisk OK."));
    const QDateTime when = clock.Now();
    const int number = random.Below(NameNumbers);

    if (viaExportFolder) {
        const QString folder = Resolved(exportFolder, programFolder);
        if (const std::optional<QString> path = PlaceUnderFreeName(folder, userId, when, number, sheet))
            return {Outcome::ExportFolder, *path};
    }

    if (!noExportFolder)
        tell(QStringLiteral("Zapis na dysku A"),
             QStringLiteral("Wystąpił błąd podczas zapisu danych na dyskietce. Dane zostaną zapisane w katalogu "
                            "\"kopia\"."));
    const QString fallback = QDir(programFolder).filePath(QStringLiteral("Kopia"));
    if (!QFileInfo(fallback).isDir())
        QDir(programFolder).mkdir(QStringLiteral("Kopia"));
    if (const std::optional<QString> path = PlaceUnderFreeName(fallback, userId, when, number, sheet))
        return {Outcome::Fallback, *path};

    tell(QStringLiteral("Zapis w katalogu \"kopia\""),
         QStringLiteral("Wystąpił błąd podczas zapisu danych w katalogu \"kopia\"."));
    return {};
}

} // namespace ResultExport
