#include "CatalogueRow.h"

#include "CatalogueColumns.h"
#include "XlsxWorkbook.h"

#include <cmath>

namespace {

QString Quoted(const QString &value)
{
    return QStringLiteral("„%1”").arg(value);
}

// T, N, A, B or C from the "Poprawna odp" cell; a null character when it is none of them.
QChar AnswerOf(const QString &cell)
{
    const QString value = cell.trimmed().toCaseFolded();
    if (value == QLatin1String("t") || value == QLatin1String("tak"))
        return QLatin1Char('T');
    if (value == QLatin1String("n") || value == QLatin1String("nie"))
        return QLatin1Char('N');
    if (value == QLatin1String("a") || value == QLatin1String("b") || value == QLatin1String("c"))
        return value.at(0).toUpper();
    return QChar();
}

} // namespace

qint64 CatalogueRow::WholeNumber(const QString &cell)
{
    const QString value = cell.trimmed();
    bool ok = false;
    const qint64 whole = value.toLongLong(&ok);
    if (ok)
        return whole > 0 ? whole : 0;
    const double number = value.toDouble(&ok);
    if (!ok || !(number >= 1) || number > 2e9 || std::floor(number) != number)
        return 0;
    return qint64(number);
}

QStringList CatalogueRow::CategoriesOf(const QString &cell)
{
    QStringList categories;
    for (const QString &part : cell.split(QLatin1Char(','))) {
        const QString category = part.simplified().remove(QLatin1Char(' ')).toUpper();
        if (!category.isEmpty() && !categories.contains(category))
            categories.append(category);
    }
    return categories;
}

CatalogueRow CatalogueRow::Read(const XlsxRow &row, const CatalogueColumns &columns)
{
    using F = CatalogueColumns;
    const auto cell = [&](F::Field field) { return row.Cell(columns.Of(field)).trimmed(); };
    CatalogueRow result;
    const auto refuse = [&](const QString &problem) {
        result.problem = problem;
        return result;
    };

    const QString numberCell = cell(F::Number);
    result.number = WholeNumber(numberCell);
    if (result.number == 0)
        return refuse(numberCell.isEmpty()
                          ? QStringLiteral("brak numeru pytania")
                          : QStringLiteral("numer pytania %1 nie jest liczbą dodatnią").arg(Quoted(numberCell)));

    CatalogueQuestion question;
    question.number = result.number;
    question.row = row.number;
    const QString kind = cell(F::Kind).toCaseFolded();
    // "PODSTAWOWY" / "SPECJALISTYCZNY", also misspelt ("Specajlistyczny").
    if (kind.startsWith(QLatin1String("pod")))
        question.kind = CatalogueQuestion::Kind::Basic;
    else if (kind.startsWith(QLatin1String("sp")))
        question.kind = CatalogueQuestion::Kind::Specialist;
    else
        return refuse(QStringLiteral("nieznany zakres struktury %1").arg(Quoted(cell(F::Kind))));
    const bool specialist = question.kind == CatalogueQuestion::Kind::Specialist;

    question.text = cell(F::Text);
    if (question.text.isEmpty())
        return refuse(QStringLiteral("brak treści pytania"));
    if (specialist) {
        question.a = cell(F::AnswerA);
        question.b = cell(F::AnswerB);
        question.c = cell(F::AnswerC);
        if (question.a.isEmpty() || question.b.isEmpty() || question.c.isEmpty())
            return refuse(QStringLiteral("brak odpowiedzi A, B lub C"));
    }
    question.answer = AnswerOf(cell(F::Right));
    const bool fits =
        specialist ? QStringLiteral("ABC").contains(question.answer) : QStringLiteral("TN").contains(question.answer);
    if (question.answer.isNull() || !fits)
        return refuse(QStringLiteral("poprawna odpowiedź %1 nie pasuje do pytania %2")
                          .arg(Quoted(cell(F::Right)),
                               specialist ? QStringLiteral("specjalistycznego (A, B, C)")
                                          : QStringLiteral("podstawowego (T, N)")));

    if (columns.Of(F::Points) >= 0 && !cell(F::Points).isEmpty()) {
        question.points = int(WholeNumber(cell(F::Points)));
        if (question.points < 1 || question.points > 3)
            return refuse(QStringLiteral("liczba punktów %1 nie jest 1, 2 ani 3").arg(Quoted(cell(F::Points))));
    }
    question.categories = CategoriesOf(cell(F::Categories));
    if (question.categories.isEmpty())
        return refuse(QStringLiteral("brak kategorii"));
    question.media = cell(F::Media);
    question.basis = cell(F::Basis);

    for (const QString &language : columns.Languages()) {
        CatalogueQuestion::Translation translation;
        const auto translated = [&](F::Field field) { return row.Cell(columns.Of(field, language)).trimmed(); };
        translation.text = translated(F::Text);
        if (translation.text.isEmpty())
            continue;
        if (specialist) {
            translation.a = translated(F::AnswerA);
            translation.b = translated(F::AnswerB);
            translation.c = translated(F::AnswerC);
        }
        question.translations.emplace(language, translation);
    }
    result.question = std::move(question);
    return result;
}
