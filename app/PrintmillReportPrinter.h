#pragma once

#include "ReportPrinter.h"

#include <QString>

#include <memory>

class QLibrary;

// Prints through the printing library beside the program: PrintReport with no page header,
// no page numbers and a maximised preview. The library ("libprintmill.so") is loaded when
// the first sheet is printed, as the sound module is, so that it and the printing system's
// libraries stay out of start-up. A library that is missing or has no entry is reported
// in a message window each time a sheet should be printed, and so is a print system that
// offers no printer (the library would return without a word); the exam goes on without it.
class PrintmillReportPrinter : public ReportPrinter
{
public:
    // The name of the library's entry.
    static constexpr const char *EntryName = "PrintReport";

    // libraryFolder: the folder the library is found in (the program's own folder).
    explicit PrintmillReportPrinter(QString libraryFolder);
    ~PrintmillReportPrinter() override;

    void Print(const QByteArray &utf8Html) override;

    // Loads the library on the first call; afterwards gives the failure of that load again.
    // Empty when the entry is at hand.
    QString Load();

private:
    using Entry = void (*)(const char *html, const char *leftText, const char *rightText, int showPageNumbers,
                           int maximized);

    QString m_libraryFolder;
    bool m_tried = false;
    QString m_failure;
    std::unique_ptr<QLibrary> m_library;
    Entry m_entry = nullptr;
};
