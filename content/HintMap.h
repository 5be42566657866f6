#pragma once

#include "IniDocument.h"

#include <QString>
#include <QStringList>

#include <vector>

// The hint map "Dane/Zasady/Zasady.ini": one section per question (named by its number) with
// "Count" and the entries "1" to "Count", each naming a rule N (the resource "HTML_N").
//
// The one rule for every reader (the learning screen's button, the hint window's list, the
// content checker and the review sheet): the rules of a question are the entries numbered 1 to
// Count that name a rule, in the order of their numbers; an empty or missing entry is skipped;
// a missing Count, one that is not a number or one below 1 gives no rules. A question has hints
// when it has at least one rule, so the button never opens an empty window. Only the entries
// the section holds are looked at, so a Count such as 2147483647 costs no more than the
// section's lines.
class HintMap
{
public:
    // One question's section as written, for the content checker.
    struct Question
    {
        QString name;      // the section's name, the question's number
        int count = 0;     // Count as written; 0 when missing, not a number or below 0
        int entries = 0;   // the keys of the section, Count among them
        QStringList rules; // as RulesOf gives them
    };

    HintMap() = default;
    static HintMap Read(IniDocument map);
    // A missing or unreadable file reads as a map without hints.
    static HintMap ReadFile(const QString &path);

    QStringList RulesOf(const QString &question) const;
    bool HasHints(const QString &question) const { return !RulesOf(question).isEmpty(); }

    // Every section of the map in the order of the file.
    std::vector<Question> Questions() const;

private:
    int CountOf(const QString &question) const;

    IniDocument m_map;
};
