#include "CatalogueImport.h"

#include "BankInstaller.h"
#include "CatalogueError.h"
#include "CatalogueReader.h"
#include "Exam32Bank.h"
#include "Exam32BankText.h"
#include "MediaFolder.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace CatalogueImport {

Result Run(const Options &options)
{
    Result result;
    ImportReport &report = result.report;
    report.category = options.category.trimmed().toUpper();
    if (report.category.isEmpty())
        throw CatalogueError(QStringLiteral("Nie podano kategorii"));
    report.content = CatalogueReader::Read(options.workbook, report.category);
    CatalogueContent &content = report.content;

    report.mediaFolder = options.mediaFolder.isEmpty() ? QFileInfo(options.workbook).absolutePath()
                                                       : QFileInfo(options.mediaFolder).absoluteFilePath();
    const MediaFolder media(report.mediaFolder);
    if (!options.mediaFolder.isEmpty() && !media.Exists())
        throw CatalogueError(QStringLiteral("Nie ma folderu mediów %1").arg(options.mediaFolder));

    std::vector<CatalogueQuestion> kept;
    kept.reserve(content.questions.size());
    QHash<qint64, QString> mediaNames; // number → name in the bank's media folder
    QHash<QString, QString> sources;   // name in the bank's media folder → file
    std::vector<BankInstaller::MediaFile> files;
    for (CatalogueQuestion &question : content.questions) {
        if (!question.media.isEmpty()) {
            const MediaFolder::Lookup lookup = media.Find(question.media);
            if (!lookup.problem.isEmpty()) {
                content.problems.push_back({question.number, question.row, lookup.problem});
                report.mediaMissing += lookup.missing;
                continue;
            }
            mediaNames.insert(question.number, lookup.found.name);
            if (!sources.contains(lookup.found.name)) {
                sources.insert(lookup.found.name, lookup.found.source);
                files.push_back({lookup.found.name, lookup.found.source});
            }
        }
        kept.push_back(std::move(question));
    }
    content.questions = std::move(kept);
    std::stable_sort(content.problems.begin(), content.problems.end(),
                     [](const CatalogueProblem &a, const CatalogueProblem &b) { return a.row < b.row; });

    if (content.questions.empty())
        throw CatalogueError(QStringLiteral("%1: żadne pytanie kategorii %2 nie nadaje się do przyjęcia; "
                                            "zainstalowany bank bez zmian.\n%3")
                                 .arg(options.workbook, report.category, report.Text()));

    const QString title =
        QStringLiteral("Katalog pytań: %1, kategoria %2").arg(QFileInfo(options.workbook).fileName(), report.category);
    const QByteArray bank = Exam32BankText::Write(
        title, content.questions, [&](const CatalogueQuestion &question) { return mediaNames.value(question.number); });

    // The bank must read back whole through the program's own reader before it replaces anything.
    const Exam32Bank check = Exam32Bank::Parse(bank);
    if (!check.IsReadable() || check.Questions().size() != content.questions.size())
        throw CatalogueError(QStringLiteral("Zapisany bank nie czyta się z powrotem w całości; zainstalowany bank bez "
                                            "zmian:\n%1")
                                 .arg(check.Problems().mid(0, 20).join(QLatin1Char('\n'))));

    BankInstaller installer(options.programFolder);
    installer.Install(bank, report.Text().toUtf8(), files);
    result.bankFolder = installer.BankFolder();
    result.backupFolder = installer.KeptBackup() ? installer.BackupFolder() : QString();
    result.linked = installer.Linked();
    result.copied = installer.Copied();
    return result;
}

} // namespace CatalogueImport
