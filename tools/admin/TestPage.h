#pragma once

#include <QDateTime>
#include <QString>

// A test page for the school's printer, printed as the stations print their sheets: through
// the printing library's choice of printer (the system's default, else the first installed)
// or a printer named, and the print system's answer to the job.
namespace TestPage {

struct Outcome
{
    bool taken = false; // the print system took the job
    QString printer;    // the printer used; empty when there is none
    QString problem;    // why nothing was printed, when not taken
};

// Prints one page naming the printer and the time.
Outcome Print(const QString &printerName, const QDateTime &now);

} // namespace TestPage
