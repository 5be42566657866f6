#include "CatalogueReader.h"

#include "CatalogueColumns.h"
#include "CatalogueError.h"
#include "CatalogueRow.h"
#include "XlsxWorkbook.h"

#include <QHash>

#include <optional>

QString CatalogueProblem::Where() const
{
    return number > 0 ? QString::number(number) : QStringLiteral("wiersz %1").arg(row);
}

namespace CatalogueReader {

CatalogueContent Read(const QString &path, const QString &category)
{
    const XlsxWorkbook workbook(path);
    CatalogueContent content;
    content.path = path;
    const QString wanted = category.trimmed().toUpper();

    QStringList bestMissing;
    int bestFound = -1;
    const QStringList sheets = workbook.SheetNames();
    for (int sheet = 0; sheet < sheets.size() && content.headerRow == 0; ++sheet) {
        std::optional<CatalogueColumns> columns;
        QHash<qint64, int> kept; // number → row
        int searched = 0;
        workbook.ReadSheet(sheet, [&](const XlsxRow &row) {
            if (!columns) {
                CatalogueColumns candidate(row.Dense());
                if (candidate.Missing().isEmpty()) {
                    columns = candidate;
                    content.sheet = sheets.at(sheet);
                    content.headerRow = row.number;
                    content.hasPoints = candidate.Of(CatalogueColumns::Points) >= 0;
                    content.languages = candidate.Languages();
                } else if (candidate.Found() > bestFound) {
                    bestFound = candidate.Found();
                    bestMissing = candidate.Missing();
                }
                return columns.has_value() || ++searched < HeaderSearchRows;
            }
            ++content.rowsRead;
            if (!wanted.isEmpty()) {
                const QStringList categories =
                    CatalogueRow::CategoriesOf(row.Cell(columns->Of(CatalogueColumns::Categories)));
                if (!categories.isEmpty() && !categories.contains(wanted)) {
                    ++content.outsideCategory;
                    return true;
                }
            }
            CatalogueRow read = CatalogueRow::Read(row, *columns);
            if (!read.question) {
                content.problems.push_back({read.number, row.number, read.problem});
                return true;
            }
            const auto first = kept.constFind(read.number);
            if (first != kept.constEnd()) {
                ++content.duplicates;
                content.problems.push_back(
                    {read.number, row.number, QStringLiteral("powtórzony numer (pierwszy w wierszu %1)").arg(*first)});
                return true;
            }
            kept.insert(read.number, row.number);
            content.questions.push_back(std::move(*read.question));
            return true;
        });
    }
    if (content.headerRow == 0)
        throw CatalogueError(QStringLiteral("%1: brak kolumn: %2")
                                 .arg(path,
                                      (bestMissing.isEmpty() ? CatalogueColumns(QStringList()).Missing() : bestMissing)
                                          .join(QStringLiteral(", "))));
    return content;
}

} // namespace CatalogueReader
