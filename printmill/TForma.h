#pragma once

#include "ReportHeaderSettings.h"

#include <PageCheck.h>

#include <QWidget>

class QPainter;
class QTextBrowser;
class QTextDocument;

// The hidden host of one print job: it holds the HTML viewer with the report and draws
// the page header and footer. Never shown.
class TForma : public QWidget
{
    Q_OBJECT

public:
    TForma(const ReportHeaderSettings &settings, QWidget *parent = nullptr);

    // A report that fails the page check is replaced by a stand-in page that says why.
    void LoadReport(const QString &html);
    static QString StandIn(PageCheck::Fault fault);
    const QTextDocument &Report() const;

    // The viewer's header and footer handlers: (surface, page, band width, band height, stop).
    void PrintHeader(QPainter &canvas, int page, int width, int height, bool &stop) const;
    void PrintFooter(QPainter &canvas, int page, int width, int height, bool &stop) const;

    // The drawing itself, shared with anything that needs the same header or footer.
    static void DrawHeader(QPainter &canvas, const ReportHeaderSettings &settings, int width);
    static void DrawFooter(QPainter &canvas, const ReportHeaderSettings &settings, int page, int width);

private:
    const ReportHeaderSettings &m_settings;
    QTextBrowser *m_viewer;
};
