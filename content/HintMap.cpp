#include "HintMap.h"

#include <QSet>

#include <algorithm>
#include <map>

namespace {

const QString CountKey = QStringLiteral("Count");

// The number of an entry key written as a plain decimal number from 1 ("7", never "07" or
// "+7": those are keys the entries 1 to Count never look up).
int EntryNumber(const QString &key)
{
    bool ok = false;
    const int number = key.toInt(&ok);
    return ok && number >= 1 && QString::number(number) == key ? number : 0;
}

} // namespace

HintMap HintMap::Read(IniDocument map)
{
    HintMap hints;
    hints.m_map = std::move(map);
    return hints;
}

HintMap HintMap::ReadFile(const QString &path)
{
    return Read(IniDocument::FromFile(path));
}

int HintMap::CountOf(const QString &question) const
{
    return std::max(0, m_map.ReadInteger(question, CountKey, 0));
}

QStringList HintMap::RulesOf(const QString &question) const
{
    const int count = CountOf(question);
    if (count == 0)
        return {};
    // The entries the section holds, by number; a duplicate key reads as its last value,
    // which ReadString gives.
    std::map<int, QString> numbered;
    for (const QString &key : m_map.UpperKeys(question)) {
        const int number = EntryNumber(key);
        if (number >= 1 && number <= count)
            numbered.emplace(number, key);
    }
    QStringList rules;
    for (const auto &[number, key] : numbered) {
        const QString rule = m_map.ReadString(question, key);
        if (!rule.isEmpty())
            rules.append(rule);
    }
    return rules;
}

std::vector<HintMap::Question> HintMap::Questions() const
{
    std::vector<Question> questions;
    QSet<QString> seen; // a repeated section reads as its last copy: listed once
    for (const QString &name : m_map.SectionNames()) {
        if (seen.contains(name.toUpper()))
            continue;
        seen.insert(name.toUpper());
        questions.push_back({name, CountOf(name), int(m_map.UpperKeys(name).size()), RulesOf(name)});
    }
    return questions;
}
