#include "SectionList.h"

#include "DataFolder.h"

#include <algorithm>

SectionList SectionList::Read(const IniDocument &list, const QString &categoryCode)
{
    SectionList sections;
    sections.m_list = list;
    sections.m_code = categoryCode;
    sections.m_count = std::max(0, list.ReadInteger(categoryCode, QStringLiteral("Razem"), 0));
    sections.m_entries = static_cast<int>(list.UpperKeys(categoryCode).size());
    const int shown = std::min(sections.m_count, RowCount);
    for (int n = 1; n <= shown; ++n)
        sections.m_rows.push_back(sections.SectionAt(n));
    return sections;
}

SectionList SectionList::ReadFile(const QString &path, const QString &categoryCode)
{
    return Read(IniDocument::FromFile(path), categoryCode);
}

SectionList::Section SectionList::SectionAt(int number) const
{
    Section section;
    section.number = number;
    section.caption = m_list.ReadString(m_code, QStringLiteral("C%1").arg(number));
    section.writtenName = m_list.ReadString(m_code, QStringLiteral("F%1").arg(number));
    if (DataFolder::IsPlainFileName(section.writtenName))
        section.fileName = section.writtenName;
    return section;
}

QString SectionList::FileName(int number) const
{
    return SectionAt(number).fileName;
}
