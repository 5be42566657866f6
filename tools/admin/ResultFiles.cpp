#include "ResultFiles.h"

#include "AdminFailure.h"

#include <PageCheck.h>
#include <PictureOnlyDocument.h>
#include <TableSchema.h>
#include <WholeFile.h>

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>

namespace {

QString Caption(const TableSchema &table, const char *field)
{
    return table.Field(QString::fromLatin1(field))->caption;
}

// A field of the table; a text that a spreadsheet would take for a formula is kept as text.
// Quoted whenever it holds a separator: the comma of this file, and the semicolon that
// spreadsheets of Polish settings split on (an unquoted "Jan;=2+3" would give a formula).
QString CsvField(const QString &value, bool text)
{
    QString field = value;
    if (text && !field.isEmpty() && QStringLiteral("=+-@\t\r").contains(field.front()))
        field.prepend(QLatin1Char('\''));
    static const QString quoted = QStringLiteral(",;\"\n\r\t");
    if (std::any_of(field.cbegin(), field.cend(), [](QChar c) { return quoted.contains(c); }))
        field = QLatin1Char('"') + field.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return field;
}

// The sheet as stored when it passes the page check, or a stand-in made of the stored
// numbers that says why the sheet itself is not shown.
QString SheetToShow(const StoredResult &result)
{
    const PageCheck::Fault fault = PageCheck::Check(result.wynik);
    if (fault == PageCheck::Fault::None)
        return result.wynik;
    // The classic exam is judged by its wrong answers, today's form by its points.
    const QString numbers = result.IsExam32()
        ? QStringLiteral("Forma: %1<br>Punkty: %2")
              .arg(result.forma.toHtmlEscaped(),
                   result.punkty ? QString::number(*result.punkty) : QStringLiteral("nieznane"))
        : QStringLiteral("Błędne odpowiedzi: %1")
              .arg(result.bledne ? QString::number(*result.bledne) : QStringLiteral("nieznana"));
    return QStringLiteral("<html><body><h2>Wynik egzaminu nr %1</h2>"
                          "<p>Kursant: %2 %3<br>Data i godzina: %4<br>%5<br>Wynik: %6</p>"
                          "<p>Zapisanego arkusza nie można pokazać: %7.</p></body></html>")
        .arg(QString::number(result.id), PageCheck::Echoed(result.imie).toHtmlEscaped(),
             PageCheck::Echoed(result.nazwisko).toHtmlEscaped(),
             result.dataGodz.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), numbers,
             result.zdany ? result.Verdict() : QStringLiteral("nieznany"), PageCheck::Describe(fault).toHtmlEscaped());
}

// What lies between a sheet's <body> and </body> (the whole text when it has no body), and
// its style sheets.
struct SheetParts
{
    QStringList styles;
    QString body;
};

SheetParts PartsOf(const QString &sheet)
{
    static const QRegularExpression style(QStringLiteral("<style[^>]*>.*?</style>"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression outer(QStringLiteral("<!DOCTYPE[^>]*>|</?html[^>]*>|<head[^>]*>.*?</head>"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    SheetParts parts;
    for (QRegularExpressionMatchIterator it = style.globalMatch(sheet); it.hasNext();)
        parts.styles << it.next().captured(0);
    const QRegularExpressionMatch found = body.match(sheet);
    if (found.hasMatch()) {
        parts.body = found.captured(1);
    } else {
        parts.body = sheet;
        parts.body.remove(outer);
    }
    return parts;
}

// An export never goes through a link standing under its name: said as such.
void RefuseLink(const QString &file)
{
    if (QFileInfo(file).isSymLink())
        throw AdminFailure(
            QStringLiteral("nie można zapisać pliku %1: to dowiązanie symboliczne; nic nie zapisano").arg(file));
}

} // namespace

namespace ResultFiles {

QByteArray Csv(const QVector<StoredResult> &results)
{
    const TableSchema &users = TableSchema::Uzytkownicy();
    const QStringList headings{
        QStringLiteral("Numer ID"), QStringLiteral("Egzamin"),        QStringLiteral("Kursant"),
        Caption(users, "imie"),     Caption(users, "nazwisko"),       Caption(users, "pesel"),
        Caption(users, "rejestr"),  QStringLiteral("Data i godzina"), QStringLiteral("Błędne odpowiedzi"),
        QStringLiteral("Wynik"),    QStringLiteral("Punkty"),         QStringLiteral("Forma")};
    QString csv = headings.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const StoredResult &result : results) {
        const QStringList fields{
            QString::number(result.id),
            QString::number(result.egzaminId),
            QString::number(result.userId),
            CsvField(result.imie, true),
            CsvField(result.nazwisko, true),
            CsvField(result.pesel, true),
            CsvField(result.rejestr, true),
            result.dataGodz.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
            result.bledne ? QString::number(*result.bledne) : QString(),
            result.zdany ? result.Verdict() : QString(),
            result.punkty ? QString::number(*result.punkty) : QString(),
            CsvField(result.forma, true),
        };
        csv += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + csv.toUtf8();
}

QByteArray Html(const QVector<StoredResult> &results)
{
    QStringList styles;
    QString pages;
    for (int i = 0; i < results.size(); ++i) {
        const SheetParts parts = PartsOf(SheetToShow(results[i]));
        for (const QString &style : parts.styles) {
            if (!styles.contains(style))
                styles << style;
        }
        const bool last = i + 1 == results.size();
        pages += QStringLiteral("<div class=\"vialto-arkusz\"%1>\r\n")
                     .arg(last ? QString() : QStringLiteral(" style=\"break-after: page; page-break-after: always;\""))
            + parts.body + QStringLiteral("\r\n</div>\r\n");
    }
    const QString document = QStringLiteral("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
                                            "<title>Wyniki egzaminu</title>\r\n")
        + styles.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n</head>\r\n<body>\r\n") + pages
        + QStringLiteral("</body>\r\n</html>\r\n");
    return document.toUtf8();
}

QByteArray Pdf(const QVector<StoredResult> &results)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setTitle(QStringLiteral("Wyniki egzaminu"));
        writer.setCreator(QStringLiteral("vialto-admin"));
        // Sheets are laid out as on the screen (96 dots an inch) and drawn at the writer's
        // resolution.
        constexpr double kLayoutDpi = 96.0;
        const QRectF page = writer.pageLayout().paintRectPixels(writer.resolution());
        const double toDevice = writer.resolution() / kLayoutDpi;
        const QSizeF layoutPage(page.width() / toDevice, page.height() / toDevice);
        QPainter painter;
        if (!painter.begin(&writer))
            throw AdminFailure(QStringLiteral("nie można utworzyć dokumentu PDF"));
        for (int i = 0; i < results.size(); ++i) {
            if (i > 0)
                writer.newPage();
            PictureOnlyDocument sheet;
            sheet.setHtml(SheetToShow(results[i]));
            sheet.setTextWidth(layoutPage.width());
            const double height = sheet.size().height();
            const double fit = height > layoutPage.height() ? layoutPage.height() / height : 1.0;
            painter.save();
            painter.scale(toDevice * fit, toDevice * fit);
            sheet.drawContents(&painter, QRectF(0, 0, layoutPage.width(), height));
            painter.restore();
        }
        painter.end();
    }
    return pdf;
}

void WriteFile(const QString &file, const QByteArray &contents)
{
    RefuseLink(file);
    const WholeFile::Result written = WholeFile::CreateNew(file, contents);
    if (written.status == WholeFile::Status::Exists)
        throw AdminFailure(QStringLiteral("plik %1 już istnieje; nic nie zapisano").arg(file));
    if (!written.Ok())
        throw AdminFailure(QStringLiteral("nie można zapisać pliku %1; nic nie zapisano").arg(written.error));
}

} // namespace ResultFiles
