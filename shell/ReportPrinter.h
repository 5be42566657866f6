#pragma once

#include <QByteArray>

// Prints a report (a result sheet): shows it in the print preview, from which the learner
// prints it, and returns when the preview closes (at once when no printer is installed).
// The program installs the printing library's printer at start-up; tests install one that
// records what was printed. With none installed nothing is printed.
class ReportPrinter
{
public:
    virtual ~ReportPrinter() = default;
    // The whole HTML document, UTF-8; no page header and no page numbers, maximised preview.
    virtual void Print(const QByteArray &utf8Html) = 0;

    static ReportPrinter *Installed();
    // The printer stays the caller's; none removes it.
    static void Install(ReportPrinter *printer);
};
