#pragma once

#include "IniDocument.h"

#include <QString>

#include <vector>

// The learning sections of one licence category as the section list file
// "Dane/Nauka/[EN_|DE_]Działy.ini" gives them: in the section named by the category code,
// "Razem" (how many), "C<n>" (the caption of section n) and "F<n>" (the file of its learning
// set in "Dane/Nauka/"; also the name its progress is stored under). Sections are numbered
// from 1.
//
// The one rule for the section menu, vialto-admin and the content checker: the menu shows
// sections 1 to Razem, at most RowCount of them, each with its caption as written (empty
// when missing); a section's set file is F<n> only when that names a file of "Dane/Nauka/"
// itself (no "/", "\", ":", "." or ".."), otherwise the section has no set file and its set
// reads as missing.
class SectionList
{
public:
    struct Section
    {
        int number = 0;
        QString caption;     // empty when C<n> is missing
        QString fileName;    // the set file; empty when F<n> is missing or names no file of the folder
        QString writtenName; // F<n> as written
    };

    // The section menu has this many rows; sections beyond them are not shown.
    static constexpr int RowCount = 12;
    // The progress table keeps a set's file name in this many characters (nauka.zestaw).
    static constexpr int MaxFileNameLength = 100;

    SectionList() = default;
    // A missing category section reads as no sections.
    static SectionList Read(const IniDocument &list, const QString &categoryCode);
    // The list file of a path (a missing file reads as empty).
    static SectionList ReadFile(const QString &path, const QString &categoryCode);

    // Razem, or 0 when it is missing, not a number, or not above 0.
    int Count() const { return m_count; }
    // The keys of the category's section, Razem among them: a Razem above it names sections
    // the file cannot hold.
    int EntryCount() const { return m_entries; }
    // Sections 1 to Count() that have a row (at most RowCount), in order.
    const std::vector<Section> &Rows() const { return m_rows; }
    // The set file of any section number, shown or not, by the rule above; empty when none.
    QString FileName(int number) const;

private:
    Section SectionAt(int number) const;

    IniDocument m_list;
    QString m_code;
    int m_count = 0;
    int m_entries = 0;
    std::vector<Section> m_rows;
};
