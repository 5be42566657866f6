#pragma once

#include "Results.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The stored results of an organised exam as files for the school: a CSV table, or the
// result sheets one per page as one HTML document or one PDF. Files are written whole or
// not at all (a temporary file linked under its name when complete), never over a file that
// is there; a failure throws AdminFailure. A sheet that fails the page check (PageCheck)
// is replaced by a stand-in page with its numbers; no sheet has a file read by a name it gives.
namespace ResultFiles {

// One row per result under the Polish headings; UTF-8 with a byte order mark (so that
// spreadsheets read the Polish letters), fields separated by separator (a comma, or the
// semicolon that spreadsheets of Polish settings expect), rows by CR LF.
QByteArray Csv(const QVector<StoredResult> &results, QChar separator = QLatin1Char(','));

// The same table as an Excel workbook (one sheet "Wyniki"). The personal data, the register
// number and the date are text cells, so that a spreadsheet keeps a PESEL's leading zero;
// the numbers are numbers. Throws AdminFailure when the workbook cannot be made.
QByteArray Xlsx(const QVector<StoredResult> &results);

// The sheets one after the other, each starting on a new page when printed; UTF-8.
QByteArray Html(const QVector<StoredResult> &results);

// The sheets one per page (A4), drawn by Qt's PDF writer; a sheet longer than a page is
// made smaller to fit it.
QByteArray Pdf(const QVector<StoredResult> &results);

// Writes contents as file, checked to the disk; throws when a file of that name exists or
// any step fails, leaving nothing behind.
void WriteFile(const QString &file, const QByteArray &contents);

} // namespace ResultFiles
