#include "ReportPager.h"

#include "PrintSystem.h"

#include <PictureOnlyDocument.h>

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// Records every page; the page event is asked before each page is made.
bool RecordPages(const QTextDocument &source, const ReportPager::Bands &bands, PageImages &images,
                 const ReportPager::PageEvent &pageEvent)
{
    images.Clear();
    bool stop = false;
    if (pageEvent) {
        pageEvent(0, stop);
        if (stop)
            return false;
    }

    const PageGeometry &geometry = images.Geometry();
    const QRectF text = geometry.TextArea();
    // The clone asks its parent for resources; a plain clone would read files by name.
    PictureOnlyDocument resources;
    std::unique_ptr<QTextDocument> document(source.clone(&resources));
    document->setPageSize(text.size());
    const int pageCount = document->pageCount();
    const int bandWidth = static_cast<int>(std::trunc(geometry.m_printable.width()));
    const int headerHeight = static_cast<int>(std::trunc(text.top()));
    const int footerHeight = static_cast<int>(std::trunc(geometry.m_printable.height() - text.bottom()));

    QAbstractTextDocumentLayout *layout = document->documentLayout();
    for (int page = 0; page < pageCount; ++page) {
        if (pageEvent) {
            pageEvent(page + 1, stop);
            if (stop)
                return false;
        }
        QPicture picture;
        QPainter painter(&picture);
        if (bands.m_header) {
            painter.save();
            bands.m_header(painter, page + 1, bandWidth, headerHeight, stop);
            painter.restore();
        }

        painter.save();
        painter.translate(text.topLeft());
        painter.setClipRect(QRectF(QPointF(0, 0), text.size()));
        painter.translate(0, -page * text.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, page * text.height(), text.width(), text.height());
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, context);
        painter.restore();

        if (bands.m_footer) {
            painter.save();
            painter.translate(0, text.bottom());
            bands.m_footer(painter, page + 1, bandWidth, footerHeight, stop);
            painter.restore();
        }
        painter.end();
        images.Append(picture);
    }
    return true;
}
} // namespace

ReportPager::ReportPager(const QTextDocument &document, Bands bands)
    : m_document(document)
    , m_bands(std::move(bands))
{}

bool ReportPager::BuildPageImages(PageImages &images, const PageEvent &pageEvent) const
{
    return RecordPages(m_document, m_bands, images, pageEvent);
}

PrintOutcome ReportPager::Print(QPrinter &printer, int firstPage, int lastPage, const PageEvent &pageEvent) const
{
    // Pictures replay at their own resolution; a printer at another one would size fonts twice.
    printer.setResolution(PictureDpi());
    PageImages pages(PageGeometry::FromPrinter(printer));
    RecordPages(m_document, m_bands, pages, nullptr);

    bool stop = false;
    if (pageEvent) {
        pageEvent(0, stop);
        if (stop)
            return {PrintOutcome::Stopped, {}};
    }
    const int first = std::max(firstPage, 1);
    const int last = std::min(lastPage, pages.PageCount());
    if (first > last)
        return {};

    QPainter painter;
    if (!painter.begin(&printer))
        return {PrintOutcome::Refused,
                QStringLiteral("The printer %1 could not be opened.").arg(printer.printerName())};
    for (int page = first; page <= last; ++page) {
        if (pageEvent) {
            pageEvent(page, stop);
            if (stop) {
                printer.abort();
                return {PrintOutcome::Stopped, {}};
            }
        }
        if (page != first)
            printer.newPage();
        QPicture picture = pages.Page(page - 1); // shared, not copied
        picture.play(&painter);
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return {PrintOutcome::Refused, QStringLiteral("The job could not be sent to %1.").arg(printer.printerName())};
    // The job is handed to the print system when the painter ends; its answer is not
    // reported by the printer.
    if (const std::optional<QString> refusal = PrintSystem::LastJobRefusal(printer))
        return {PrintOutcome::Refused, *refusal};
    return {};
}

int ReportPager::PictureDpi()
{
    return QPicture().logicalDpiX();
}
