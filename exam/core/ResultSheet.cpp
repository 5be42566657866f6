#include "ResultSheet.h"

#include "ExamRules.h"

#include <algorithm>

int ResultSheetData::WrongCount() const
{
    return int(std::count(right.begin(), right.end(), false));
}

namespace ResultSheet {
namespace {

const QString CrLf = QStringLiteral("\r\n");

} // namespace

QString OpisPytania(const QString &number, bool right)
{
    return HtmlText(number) + (right ? QStringLiteral(" (+)") : QStringLiteral(" (&mdash;)"));
}

QString Fill(QString sheet, const ResultSheetData &data)
{
    WpiszOsobe(sheet, {data.rejestr, data.pesel, data.nazwisko, data.imie}, data.date, data.categoryName);

    const int count = int(data.right.size());
    for (int n = 1; n <= count; ++n) {
        WpiszPole(sheet, data.categoryCode + QLatin1Char('_') + QString::number(n),
                  OpisPytania(data.questionNumbers.value(n - 1), data.right[n - 1]));
    }

    const int wrong = data.WrongCount();
    ReplaceFirst(sheet, QStringLiteral("<!-- _") + data.categoryCode + QStringLiteral("_ -->"), QString::number(wrong));
    const QString verdict =
        wrong <= ExamRules::MostWrongToPass ? QStringLiteral("<!-- WNP -->") : QStringLiteral("<!-- WNN -->");
    ReplaceFirst(sheet, verdict, HtmlText(data.categoryName));
    return sheet;
}

QString StandIn(const ResultSheetData &data)
{
    const bool passed = data.WrongCount() <= ExamRules::MostWrongToPass;
    QStringList lines{
        QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral("<html>"),
        QStringLiteral("<head><meta charset=\"windows-1250\"><title>Wynik egzaminu</title></head>"),
        QStringLiteral("<body>"),
        QStringLiteral("<h1>Wynik egzaminu - kategoria %1</h1>").arg(HtmlText(data.categoryName)),
        QStringLiteral("<table>"),
        QStringLiteral("<tr><td>Nazwisko:</td><td>%1</td></tr>").arg(HtmlText(data.nazwisko)),
        QStringLiteral("<tr><td>Imię:</td><td>%1</td></tr>").arg(HtmlText(data.imie)),
        QStringLiteral("<tr><td>PESEL:</td><td>%1</td></tr>").arg(HtmlText(data.pesel)),
        QStringLiteral("<tr><td>Nr rejestru:</td><td>%1</td></tr>").arg(HtmlText(data.rejestr)),
        QStringLiteral("<tr><td>Data:</td><td>%1</td></tr>").arg(data.date.toString(QStringLiteral("yyyy-MM-dd"))),
        QStringLiteral("</table>"),
        QStringLiteral("<table>"),
    };
    for (int n = 1; n <= int(data.right.size()); ++n) {
        lines << QStringLiteral("<tr><td>%1.</td><td>%2</td></tr>")
                     .arg(n)
                     .arg(OpisPytania(HtmlText(data.questionNumbers.value(n - 1)), data.right[n - 1]));
    }
    lines << QStringLiteral("</table>")
          << QStringLiteral("<p>Liczba odpowiedzi błędnych: %1</p>").arg(data.WrongCount())
          << (passed ? QStringLiteral("<p>Wynik pozytywny</p>") : QStringLiteral("<p>Wynik negatywny</p>"))
          << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines.join(CrLf) + CrLf;
}

} // namespace ResultSheet
