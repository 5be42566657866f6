#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct zip;

// One row of a sheet as text: the cells that hold something, by column (A = 0). Numbers are
// given as stored ("1234", "2.5"), a formula cell as its stored value (never evaluated), a
// shared or inline string as its text. Kept sparse, so that a row costs what it holds however
// far to the right its cells stand.
struct XlsxRow
{
    int number = 0;                             // the row's number in the sheet, 1 for the first
    std::vector<std::pair<int, QString>> cells; // (column, text), text never empty

    // The text of a column; empty when the row has no cell there.
    QString Cell(int column) const;
    // The row's cells as a list from column A, an absent cell as an empty string.
    QStringList Dense() const;
    bool IsEmpty() const;
};

// An XLSX workbook read through libzip (the container) and QXmlStreamReader (the parts).
// The sheets are streamed row by row; nothing of a sheet is kept beyond the row at hand.
//
// A workbook comes from outside, so its parts are held to caps far above any real catalogue:
// an XML part that inflates beyond MaxPartSize (a ZIP bomb) and a cell longer than
// MaxCellLength are refused, as is a cell reference beyond Excel's last column. Every refusal
// is a CatalogueError naming the file.
class XlsxWorkbook
{
public:
    static constexpr qint64 MaxPartSize = qint64(64) << 20; // inflated bytes of one XML part
    static constexpr int MaxCellLength = 256 * 1024;        // characters of one cell
    static constexpr int MaxColumns = 16384;                // XFD, Excel's last column

    explicit XlsxWorkbook(const QString &path);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook &) = delete;
    XlsxWorkbook &operator=(const XlsxWorkbook &) = delete;

    // The sheets' names in the workbook's order.
    QStringList SheetNames() const;

    // Calls onRow for each row of the sheet that holds a cell, in order, until it gives false.
    void ReadSheet(int index, const std::function<bool(const XlsxRow &)> &onRow) const;

private:
    struct Sheet
    {
        QString name;
        QString part; // member name in the container
    };

    void ReadSheetList();
    void ReadSharedStrings(const QString &part);

    QString m_path;
    std::unique_ptr<zip, void (*)(zip *)> m_zip;
    std::vector<Sheet> m_sheets;
    QStringList m_sharedStrings;
};
