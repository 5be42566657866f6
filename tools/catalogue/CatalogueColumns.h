#pragma once

#include <QString>
#include <QStringList>

#include <map>

// Where the catalogue's columns stand, found by their header text: spaces trimmed and
// collapsed, case-blind, a trailing dot or colon ignored, so that the versions published over
// the years are read alike. Columns the program does not use are passed over.
class CatalogueColumns
{
public:
    enum Field {
        Number,  // "Numer pytania"
        Text,    // "Pytanie"
        AnswerA, // "Odpowiedź A"
        AnswerB,
        AnswerC,
        Right,      // "Poprawna odp"
        Media,      // "Media"
        Kind,       // "Zakres struktury"
        Categories, // "Kategorie"
        Points,     // "Liczba punktów" (absent from some versions)
        Basis,      // "Źródło pytania" (optional)
        FieldCount
    };

    // Matches the cells of a row that may be the header.
    explicit CatalogueColumns(const QStringList &header);

    // The column of a field, or -1.
    int Of(Field field) const { return m_columns[field]; }
    // The column of a translated field (Text, AnswerA..C) in a language ("en", "de", "uk"), or -1.
    int Of(Field field, const QString &language) const;
    // The languages that have at least a translated question column.
    QStringList Languages() const;

    // The header names of the needed columns this row lacks (empty: the row is a header).
    QStringList Missing() const;
    // How many of the needed columns the row has, to tell the likeliest header row.
    int Found() const;

    static QString Name(Field field);

private:
    int m_columns[FieldCount];
    std::map<std::pair<int, QString>, int> m_translated; // (field, language) → column
};
