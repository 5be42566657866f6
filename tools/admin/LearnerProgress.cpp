#include "LearnerProgress.h"

#include "AdminFailure.h"
#include "SchoolDatabase.h"

#include <Category.h>
#include <DataFiles.h>
#include <DataFolder.h>
#include <IniDocument.h>
#include <LearnPosition.h>
#include <SectionList.h>
#include <SectionProgress.h>

namespace LearnerProgress {

QVector<SectionRow> Of(SchoolDatabase &db, int userId, const QString &programFolder)
{
    const DataFolder folder(programFolder);
    const QString listFile = folder.SectionListFile(Language::Polish);
    const std::optional<QByteArray> text = DataFiles::Read(listFile, DataFiles::Kind::Ini);
    if (!text)
        throw AdminFailure(QStringLiteral("nie można odczytać listy działów %1").arg(listFile));
    const SectionList sections = SectionList::Read(IniDocument::FromBytes(*text), Category::B().Code());
    const SectionProgress progress(folder, [&db, userId](const QString &setFile) -> std::optional<int> {
        const StoreAnswer<std::optional<int>> stored = LearnPosition::Read(db.Connection(), userId, setFile);
        if (!stored.Ok())
            throw AdminFailure(QStringLiteral("baza danych odmówiła: %1").arg(stored.error));
        return stored.value;
    });

    QVector<SectionRow> rows;
    for (const SectionList::Section &section : sections.Rows())
        rows.append({section.number, section.caption, progress.Text(section.fileName)});
    return rows;
}

} // namespace LearnerProgress
