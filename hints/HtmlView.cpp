#include "HtmlView.h"

#include <PageCheck.h>
#include <PictureOnlyDocument.h>

#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>

HtmlView::HtmlView(QWidget *parent)
    : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setDocument(new PictureOnlyDocument(this, [this](const QString &source) { return Picture(source); }));
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) { emit linkClicked(link.toString()); });
}

void HtmlView::ShowPage(const QString &html)
{
    // The pages come checked from the windows' logic; this is the last guard before layout.
    const PageCheck::Fault fault = PageCheck::Check(html);
    if (fault == PageCheck::Fault::None)
        setHtml(html);
    else
        setHtml(QStringLiteral("<p>Strony nie można pokazać: %1.</p>").arg(PageCheck::Describe(fault).toHtmlEscaped()));
    verticalScrollBar()->setValue(0);
}

QImage HtmlView::Picture(const QString &source) const
{
    const QImage picture = m_pictures ? m_pictures(source) : QImage();
    return picture.isNull() ? MissingPicture(PageCheck::Echoed(source)) : picture;
}

QImage HtmlView::MissingPicture(const QString &source)
{
    const QString text = QStringLiteral("Brak obrazka: %1").arg(source);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    QImage picture(metrics.horizontalAdvance(text) + 16, metrics.height() + 12, QImage::Format_RGB32);
    picture.fill(QColor(255, 250, 235));
    QPainter painter(&picture);
    painter.setPen(QColor(160, 120, 60));
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    painter.setFont(font);
    painter.setPen(QColor(90, 60, 20));
    painter.drawText(picture.rect(), Qt::AlignCenter, text);
    return picture;
}
