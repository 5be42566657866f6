#include "SectionProgress.h"

#include <DataFiles.h>
#include <StoreTable.h>

SectionProgress::SectionProgress(DataFolder folder, StoredQuestions stored)
    : m_folder(std::move(folder))
    , m_stored(std::move(stored))
{}

SectionProgress::SectionProgress(DataFolder folder, StoreTable &nauka)
    : SectionProgress(std::move(folder), [&nauka](const QString &setFileName) -> std::optional<int> {
        if (!nauka.Locate(QStringLiteral("zestaw"), setFileName))
            return std::nullopt;
        return nauka.AsInteger(QStringLiteral("pytanie"));
    })
{}

QString SectionProgress::Text(const QString &setFileName) const
{
    // An empty name leads to the folder itself, which is no set file.
    const std::optional<QStringList> lines = DataFiles::ReadLines(m_folder.LearnSetFile(setFileName));
    if (!lines)
        return QStringLiteral("0 / 0");
    // A stored place outside the set (a database edited by hand) is the section's start.
    const int stored = StoredQuestion(setFileName).value_or(0);
    return QStringLiteral("%1 / %2").arg(stored >= 1 && stored <= lines->size() ? stored : 0).arg(lines->size());
}
