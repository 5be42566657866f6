#pragma once

#include <QByteArray>

// Prints a report (a result sheet): shows it in the print preview, from which the learner
// prints it, and returns when the preview closes (at once when no printer is installed).
// The program's station has the printing library's printer; a test's station has one that
// records what was printed.
class ReportPrinter
{
public:
    virtual ~ReportPrinter() = default;
    // The whole HTML document, UTF-8; no page header and no page numbers, maximised preview.
    virtual void Print(const QByteArray &utf8Html) = 0;
};
