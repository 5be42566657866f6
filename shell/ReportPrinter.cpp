#include "ReportPrinter.h"

namespace {

ReportPrinter *&InstalledPrinter()
{
    static ReportPrinter *printer = nullptr;
    return printer;
}

} // namespace

ReportPrinter *ReportPrinter::Installed()
{
    return InstalledPrinter();
}

void ReportPrinter::Install(ReportPrinter *printer)
{
    InstalledPrinter() = printer;
}
