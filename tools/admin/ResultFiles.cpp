#include "ResultFiles.h"

#include "AdminFailure.h"

#include <PageCheck.h>
#include <PictureOnlyDocument.h>
#include <TableSchema.h>
#include <WholeFile.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <xlsxwriter.h>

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

// The columns of the table, the same in CSV and XLSX.
QStringList Headings()
{
    const TableSchema &users = TableSchema::Uzytkownicy();
    return {QStringLiteral("Numer ID"), QStringLiteral("Egzamin"),        QStringLiteral("Kursant"),
            Caption(users, "imie"),     Caption(users, "nazwisko"),       Caption(users, "pesel"),
            Caption(users, "rejestr"),  QStringLiteral("Data i godzina"), QStringLiteral("Błędne odpowiedzi"),
            QStringLiteral("Wynik"),    QStringLiteral("Punkty"),         QStringLiteral("Forma")};
}

} // namespace

namespace ResultFiles {

QByteArray Csv(const QVector<StoredResult> &results, QChar separator)
{
    QString csv = Headings().join(separator) + QStringLiteral("\r\n");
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
        csv += fields.join(separator) + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + csv.toUtf8();
}

QByteArray Xlsx(const QVector<StoredResult> &results)
{
    // libxlsxwriter writes a named file: the workbook is made in a private folder and read
    // back, so that the export itself is written whole like every other.
    QTemporaryDir folder;
    if (!folder.isValid())
        throw AdminFailure(QStringLiteral("nie można utworzyć folderu tymczasowego: %1").arg(folder.errorString()));
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("wyniki.xlsx")));
    const QByteArray tmpdir = QFile::encodeName(folder.path());
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char *>(tmpdir.constData());
    lxw_workbook *workbook = workbook_new_opt(path.constData(), &options);
    if (!workbook)
        throw AdminFailure(QStringLiteral("nie można utworzyć skoroszytu XLSX"));
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Wyniki");
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);
    // "@": a cell typed into afterwards stays text as well.
    lxw_format *text = workbook_add_format(workbook);
    format_set_num_format(text, "@");

    bool written = sheet != nullptr;
    auto put = [&](int row, int column, const QString &value, lxw_format *format) {
        if (value.isEmpty())
            return;
        written = written
            && worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), value.toUtf8().constData(), format)
                == LXW_NO_ERROR;
    };
    auto number = [&](int row, int column, double value) {
        written =
            written && worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), value, nullptr) == LXW_NO_ERROR;
    };
    const QStringList headings = Headings();
    for (int column = 0; column < headings.size(); ++column)
        put(0, column, headings[column], bold);
    for (int i = 0; i < results.size(); ++i) {
        const StoredResult &result = results[i];
        const int row = i + 1;
        number(row, 0, double(result.id));
        number(row, 1, result.egzaminId);
        number(row, 2, result.userId);
        put(row, 3, result.imie, text);
        put(row, 4, result.nazwisko, text);
        put(row, 5, result.pesel, text);
        put(row, 6, result.rejestr, text);
        put(row, 7, result.dataGodz.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), text);
        if (result.bledne)
            number(row, 8, *result.bledne);
        put(row, 9, result.zdany ? result.Verdict() : QString(), nullptr);
        if (result.punkty)
            number(row, 10, *result.punkty);
        if (!result.forma.isEmpty())
            put(row, 11, result.forma, text);
    }
    if (written) {
        worksheet_set_column(sheet, 3, 4, 20, text);
        worksheet_set_column(sheet, 5, 6, 14, text);
        worksheet_set_column(sheet, 7, 7, 20, text);
        worksheet_freeze_panes(sheet, 1, 0);
    }
    const lxw_error closed = workbook_close(workbook);
    if (!written)
        throw AdminFailure(QStringLiteral("nie można wypełnić skoroszytu XLSX"));
    if (closed != LXW_NO_ERROR)
        throw AdminFailure(
            QStringLiteral("nie można utworzyć skoroszytu XLSX: %1").arg(QString::fromUtf8(lxw_strerror(closed))));
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        throw AdminFailure(QStringLiteral("nie można odczytać skoroszytu XLSX: %1").arg(file.errorString()));
    return file.readAll();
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
