#pragma once

#include "CatalogueQuestion.h"

#include <optional>

class CatalogueColumns;
struct XlsxRow;

// One row of the catalogue read as a question, or why it cannot be one. The values carry
// the quirks of the published versions: "Tak"/"Nie" for T/N, misspelt structure names,
// numbers stored as "12.0", category lists with or without spaces.
struct CatalogueRow
{
    std::optional<CatalogueQuestion> question;
    qint64 number = 0; // when readable, also for a refused row
    QString problem;   // why the row is left out; empty when it is a question

    static CatalogueRow Read(const XlsxRow &row, const CatalogueColumns &columns);

    // The categories of the row's "Kategorie" cell: upper case, spaces dropped.
    static QStringList CategoriesOf(const QString &cell);
    // A whole positive number from a cell ("1234", "1234.0"), or 0.
    static qint64 WholeNumber(const QString &cell);
};
