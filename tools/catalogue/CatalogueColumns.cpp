#include "CatalogueColumns.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The header text as compared: case folded, spaces collapsed, a trailing dot or colon left out.
QString Normalised(const QString &header)
{
    QString text = header.simplified().toCaseFolded();
    while (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

struct Alias
{
    CatalogueColumns::Field field;
    const char *header; // normalised, UTF-8
};

// The header names of each field seen in the catalogue's versions.
const Alias Aliases[] = {
    {CatalogueColumns::Number, "numer pytania"},     {CatalogueColumns::Text, "pytanie"},
    {CatalogueColumns::AnswerA, "odpowiedź a"},      {CatalogueColumns::AnswerB, "odpowiedź b"},
    {CatalogueColumns::AnswerC, "odpowiedź c"},      {CatalogueColumns::Right, "poprawna odp"},
    {CatalogueColumns::Right, "poprawna odpowiedź"}, {CatalogueColumns::Media, "media"},
    {CatalogueColumns::Kind, "zakres struktury"},    {CatalogueColumns::Categories, "kategorie"},
    {CatalogueColumns::Points, "liczba punktów"},    {CatalogueColumns::Basis, "źródło pytania"},
};

// The language of a translation column by the tag after its base name ("Pytanie ENG",
// "Odpowiedź A (DE)", "Pytanie UA").
QString LanguageOfTag(const QString &tag)
{
    static const std::pair<const char *, const char *> tags[] = {
        {"en", "en"},  {"eng", "en"}, {"ang", "en"},       {"angielski", "en"},  {"english", "en"}, {"de", "de"},
        {"deu", "de"}, {"ger", "de"}, {"niem", "de"},      {"niemiecki", "de"},  {"deutsch", "de"}, {"ua", "uk"},
        {"uk", "uk"},  {"ukr", "uk"}, {"ukraiński", "uk"}, {"українська", "uk"},
    };
    for (const auto &[written, language] : tags)
        if (tag == QString::fromUtf8(written))
            return QString::fromLatin1(language);
    return QString();
}

} // namespace

CatalogueColumns::CatalogueColumns(const QStringList &header)
{
    std::fill(std::begin(m_columns), std::end(m_columns), -1);
    static const QRegularExpression brackets(QStringLiteral("[()\\[\\]_\\-]"));
    for (int column = 0; column < header.size(); ++column) {
        const QString name = Normalised(header.at(column));
        if (name.isEmpty())
            continue;
        bool known = false;
        for (const Alias &alias : Aliases) {
            if (name == QString::fromUtf8(alias.header)) {
                if (m_columns[alias.field] < 0)
                    m_columns[alias.field] = column;
                known = true;
            }
        }
        if (known)
            continue;
        // A translation: a translatable base name and a language tag as its last word.
        const QString words = QString(name).replace(brackets, QStringLiteral(" ")).simplified();
        const int space = words.lastIndexOf(QLatin1Char(' '));
        if (space < 0)
            continue;
        const QString language = LanguageOfTag(words.mid(space + 1));
        const QString base = words.left(space);
        for (const Field field : {Text, AnswerA, AnswerB, AnswerC}) {
            for (const Alias &alias : Aliases)
                if (alias.field == field && base == QString::fromUtf8(alias.header) && !language.isEmpty())
                    m_translated.emplace(std::make_pair(int(field), language), column);
        }
    }
}

int CatalogueColumns::Of(Field field, const QString &language) const
{
    const auto found = m_translated.find(std::make_pair(int(field), language));
    return found == m_translated.end() ? -1 : found->second;
}

QStringList CatalogueColumns::Languages() const
{
    QStringList languages;
    for (const auto &[key, column] : m_translated)
        if (key.first == Text)
            languages.append(key.second);
    return languages;
}

QStringList CatalogueColumns::Missing() const
{
    QStringList missing;
    for (int field = Number; field < Points; ++field)
        if (m_columns[field] < 0)
            missing.append(Name(Field(field)));
    return missing;
}

int CatalogueColumns::Found() const
{
    int found = 0;
    for (int field = Number; field < Points; ++field)
        found += m_columns[field] >= 0;
    return found;
}

QString CatalogueColumns::Name(Field field)
{
    switch (field) {
    case Number:
        return QStringLiteral("Numer pytania");
    case Text:
        return QStringLiteral("Pytanie");
    case AnswerA:
        return QStringLiteral("Odpowiedź A");
    case AnswerB:
        return QStringLiteral("Odpowiedź B");
    case AnswerC:
        return QStringLiteral("Odpowiedź C");
    case Right:
        return QStringLiteral("Poprawna odp");
    case Media:
        return QStringLiteral("Media");
    case Kind:
        return QStringLiteral("Zakres struktury");
    case Categories:
        return QStringLiteral("Kategorie");
    case Points:
        return QStringLiteral("Liczba punktów");
    case Basis:
        return QStringLiteral("Źródło pytania");
    case FieldCount:
        break;
    }
    return QString();
}
