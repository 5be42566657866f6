#include "LearnerProgress.h"

#include "AdminFailure.h"
#include "SchoolDatabase.h"

#include <Category.h>
#include <DataFiles.h>
#include <DataFolder.h>
#include <IniDocument.h>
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
        const std::optional<QVariant> stored =
            db.Scalar(QStringLiteral("SELECT pytanie FROM nauka WHERE user_id = ? AND zestaw = ? ORDER BY id"),
                      {userId, setFile});
        return stored ? std::optional<int>(stored->toInt()) : std::nullopt;
    });

    QVector<SectionRow> rows;
    for (const SectionList::Section &section : sections.Rows())
        rows.append({section.number, section.caption, progress.Text(section.fileName)});
    return rows;
}

} // namespace LearnerProgress
