#include "CatalogueDiff.h"

#include <map>

namespace CatalogueDiff {

namespace {

std::map<qint64, const CatalogueQuestion *> ByNumber(const std::vector<CatalogueQuestion> &questions)
{
    std::map<qint64, const CatalogueQuestion *> byNumber;
    for (const CatalogueQuestion &question : questions)
        byNumber.emplace(question.number, &question);
    return byNumber;
}

QStringList ChangedFields(const CatalogueQuestion &older, const CatalogueQuestion &newer)
{
    QStringList fields;
    const auto note = [&fields](bool changed, const char *field) {
        if (changed)
            fields.append(QString::fromUtf8(field));
    };
    note(older.kind != newer.kind, "rodzaj");
    note(older.text != newer.text, "treść");
    note(older.a != newer.a || older.b != newer.b || older.c != newer.c, "odpowiedzi");
    note(older.answer != newer.answer, "poprawna odpowiedź");
    // The import finds media case-blind, so a name that changed only in case is the same file.
    note(older.media.toCaseFolded() != newer.media.toCaseFolded(), "media");
    note(older.points != newer.points, "punkty");
    note(older.categories != newer.categories, "kategorie");
    note(older.translations != newer.translations, "tłumaczenia");
    return fields;
}

QString Numbers(const std::vector<qint64> &numbers)
{
    QStringList list;
    for (const qint64 number : numbers)
        list.append(QString::number(number));
    return list.join(QStringLiteral(", "));
}

} // namespace

Result Compare(const std::vector<CatalogueQuestion> &older, const std::vector<CatalogueQuestion> &newer)
{
    Result result;
    const auto olderByNumber = ByNumber(older);
    const auto newerByNumber = ByNumber(newer);
    for (const auto &[number, question] : newerByNumber) {
        const auto before = olderByNumber.find(number);
        if (before == olderByNumber.end()) {
            result.added.push_back(number);
            continue;
        }
        const QStringList fields = ChangedFields(*before->second, *question);
        if (!fields.isEmpty())
            result.changed.push_back({number, fields});
    }
    for (const auto &[number, question] : olderByNumber)
        if (!newerByNumber.count(number))
            result.removed.push_back(number);
    return result;
}

QString Text(const Result &result)
{
    QString text;
    text += QStringLiteral("dodane (%1): %2\n").arg(result.added.size()).arg(Numbers(result.added));
    text += QStringLiteral("usunięte (%1): %2\n").arg(result.removed.size()).arg(Numbers(result.removed));
    text += QStringLiteral("zmienione (%1):\n").arg(result.changed.size());
    for (const Change &change : result.changed)
        text += QStringLiteral("  %1: %2\n").arg(change.number).arg(change.fields.join(QStringLiteral(", ")));
    return text;
}

} // namespace CatalogueDiff
