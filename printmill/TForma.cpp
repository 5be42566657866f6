#include "TForma.h"

#include <PageCheck.h>
#include <PictureOnlyDocument.h>

#include <QFont>
#include <QPainter>
#include <QTextBrowser>

namespace {
constexpr int kHeaderInset = 50;
constexpr int kHeaderTop = 30;
constexpr int kFooterBaseline = 22;
constexpr int kTextRoom = 10000; // wide enough for any header text

QFont BandFont(bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    font.setBold(bold);
    return font;
}
} // namespace

TForma::TForma(const ReportHeaderSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_viewer(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("Forma"));
    m_viewer->setObjectName(QStringLiteral("HTMLViewer1"));
    // No base address and no file read by name: a report brings no pictures of its own.
    m_viewer->setOpenLinks(false);
    m_viewer->setSearchPaths({});
    m_viewer->setDocument(new PictureOnlyDocument(m_viewer));
}

void TForma::LoadReport(const QString &html)
{
    const PageCheck::Fault fault = PageCheck::Check(html);
    m_viewer->setHtml(fault == PageCheck::Fault::None ? html : StandIn(fault));
}

QString TForma::StandIn(PageCheck::Fault fault)
{
    return QStringLiteral("<html><body><h2>Arkusz nie może być wydrukowany</h2>"
                          "<p>Wydruk nie może być ułożony: %1.</p></body></html>")
        .arg(PageCheck::Describe(fault).toHtmlEscaped());
}

const QTextDocument &TForma::Report() const
{
    return *m_viewer->document();
}

void TForma::PrintHeader(QPainter &canvas, int /*page*/, int width, int /*height*/, bool & /*stop*/) const
{
    DrawHeader(canvas, m_settings, width);
}

void TForma::PrintFooter(QPainter &canvas, int page, int width, int /*height*/, bool & /*stop*/) const
{
    DrawFooter(canvas, m_settings, page, width);
}

void TForma::DrawHeader(QPainter &canvas, const ReportHeaderSettings &settings, int width)
{
    if (settings.m_headerLeft.isEmpty() && settings.m_headerRight.isEmpty())
        return;
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.setPen(Qt::black);
    canvas.setFont(BandFont(false));
    canvas.drawText(QRect(kHeaderInset, kHeaderTop, kTextRoom, kTextRoom), Qt::AlignLeft | Qt::AlignTop,
                    settings.m_headerLeft);
    canvas.setFont(BandFont(true));
    const int right = width - kHeaderInset;
    canvas.drawText(QRect(right - kTextRoom, kHeaderTop, kTextRoom, kTextRoom), Qt::AlignRight | Qt::AlignTop,
                    settings.m_headerRight);
}

void TForma::DrawFooter(QPainter &canvas, const ReportHeaderSettings &settings, int page, int width)
{
    if (!settings.m_pageNumbers)
        return;
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.setPen(Qt::black);
    canvas.setFont(BandFont(false));
    const int centre = width / 2;
    canvas.drawText(QRect(centre - kTextRoom / 2, kFooterBaseline - kTextRoom, kTextRoom, kTextRoom),
                    Qt::AlignHCenter | Qt::AlignBottom, QString::number(page));
}
