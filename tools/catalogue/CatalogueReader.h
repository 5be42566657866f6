#pragma once

#include "CatalogueQuestion.h"

#include <QString>
#include <QStringList>

#include <vector>

// A row left out of the catalogue, and why.
struct CatalogueProblem
{
    qint64 number = 0; // 0 when the row has no readable number
    int row = 0;
    QString reason;

    // "1234" or "wiersz 17" when the row has no number.
    QString Where() const;
};

// What a catalogue workbook holds for one category (or for all).
struct CatalogueContent
{
    QString path;
    QString sheet;
    int headerRow = 0;
    int rowsRead = 0;                         // rows under the header that hold a cell
    int outsideCategory = 0;                  // rows for other categories only
    int duplicates = 0;                       // rows whose number came before
    bool hasPoints = false;                   // whether the workbook has a "Liczba punktów" column
    QStringList languages;                    // the translations it carries
    std::vector<CatalogueQuestion> questions; // in the sheet's order, each number once
    std::vector<CatalogueProblem> problems;
};

// Reads the catalogue from its workbook: the first sheet with a header row (found among the
// first HeaderSearchRows rows by the header names), then every row under it. A workbook
// without the needed columns is refused, naming the ones it lacks.
namespace CatalogueReader {

constexpr int HeaderSearchRows = 50;

// category: the rows to keep ("B"); empty keeps every row. Throws CatalogueError.
CatalogueContent Read(const QString &path, const QString &category);

} // namespace CatalogueReader
