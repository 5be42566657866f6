#include "TestPage.h"

#include <PrintSystem.h>
#include <PrinterChoice.h>

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace TestPage {

Outcome Print(const QString &printerName, const QDateTime &now)
{
    Outcome outcome;
    std::unique_ptr<QPrinter> printer;
    if (printerName.isEmpty()) {
        if (!PrinterChoice::AnyPrinterInstalled()) {
            outcome.problem = QStringLiteral("system drukowania nie zna żadnej drukarki");
            return outcome;
        }
        printer = PrinterChoice::DefaultPrinter();
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
        if (info.isNull()) {
            outcome.problem = QStringLiteral("system drukowania nie zna drukarki „%1”").arg(printerName);
            return outcome;
        }
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    outcome.printer = printer->printerName();
    printer->setDocName(QStringLiteral("Vialto - strona próbna"));

    QPainter painter;
    if (!painter.begin(printer.get())) {
        outcome.problem = QStringLiteral("nie można otworzyć drukarki „%1”").arg(outcome.printer);
        return outcome;
    }
    const QRectF page = printer->pageLayout().paintRectPixels(printer->resolution());
    const QRectF area(0, 0, page.width(), page.height());
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(18);
    painter.setFont(font);
    const QString text = QStringLiteral("Vialto – strona próbna\n\nDrukarka: %1\nWydrukowano: %2\n\n"
                                        "Jeśli ta strona jest czytelna, stanowiska wydrukują na tej drukarce "
                                        "arkusze wyników.")
                             .arg(outcome.printer, now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    painter.drawText(area.adjusted(area.width() / 10, area.height() / 10, -area.width() / 10, 0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    if (!painter.end() || printer->printerState() == QPrinter::Error) {
        outcome.problem = QStringLiteral("nie można wysłać strony do drukarki „%1”").arg(outcome.printer);
        return outcome;
    }
    // The job is handed to the print system when the painter ends; the printer does not
    // report the answer.
    if (const std::optional<QString> refusal = PrintSystem::LastJobRefusal(*printer)) {
        outcome.problem =
            QStringLiteral("system drukowania nie przyjął strony dla „%1”: %2").arg(outcome.printer, *refusal);
        return outcome;
    }
    outcome.taken = true;
    return outcome;
}

} // namespace TestPage
