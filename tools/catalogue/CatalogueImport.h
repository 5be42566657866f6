#pragma once

#include "ImportReport.h"

#include <QString>

// The import of the ministry's catalogue into the program folder: the workbook read for one
// category, each question's media looked up in the media folder (a question whose file is
// missing or lies outside the folder is left out and reported), the bank written and
// installed whole (BankInstaller).
namespace CatalogueImport {

struct Options
{
    QString programFolder; // ends in a separator
    QString workbook;
    QString mediaFolder; // empty: the folder of the workbook
    QString category = QStringLiteral("B");
};

struct Result
{
    ImportReport report;
    QString bankFolder;
    QString backupFolder; // empty when there was no bank before
    int linked = 0;       // media hard-linked
    int copied = 0;       // media copied
};

// Throws CatalogueError, leaving the installed bank as it was, when the workbook cannot be
// read, lacks columns, keeps no question or the bank cannot be written.
Result Run(const Options &options);

} // namespace CatalogueImport
