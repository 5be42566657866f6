#include "PrinterChoice.h"

#include "ReportPager.h"

#include <QPrinter>
#include <QPrinterInfo>

bool PrinterChoice::AnyPrinterInstalled()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

std::unique_ptr<QPrinter> PrinterChoice::DefaultPrinter()
{
    QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
    if (chosen.isNull()) {
        const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
        if (!printers.isEmpty())
            chosen = printers.first();
    }
    auto printer = chosen.isNull() ? std::make_unique<QPrinter>(QPrinter::ScreenResolution)
                                   : std::make_unique<QPrinter>(chosen, QPrinter::ScreenResolution);
    printer->setResolution(ReportPager::PictureDpi());
    printer->setFullPage(false);
    return printer;
}
