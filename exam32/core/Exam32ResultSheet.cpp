#include "Exam32ResultSheet.h"

#include <QStringList>

namespace {

void replaceAll(QString &sheet, const QString &marker, const QString &value)
{
    sheet.replace(QStringLiteral("<!-- ") + marker + QStringLiteral(" -->&nbsp;"), value);
}

void replaceFirst(QString &sheet, const QString &marker, const QString &value)
{
    const QString comment = QStringLiteral("<!-- ") + marker + QStringLiteral(" -->");
    const qsizetype at = sheet.indexOf(comment);
    if (at >= 0)
        sheet.replace(at, comment.size(), value);
}

// "mm:ss".
QString Duration(int seconds)
{
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

namespace Exam32ResultSheet {

QString AnswerText(QChar answer)
{
    if (answer.isNull())
        return QStringLiteral("&mdash;");
    if (answer == QLatin1Char('T'))
        return QStringLiteral("TAK");
    if (answer == QLatin1Char('N'))
        return QStringLiteral("NIE");
    return QString(answer);
}

QString Fill(QString sheet, const Exam32Outcome &outcome, const QString &categoryName)
{
    for (const Exam32OutcomeItem &item : outcome.items) {
        const QString place = QStringLiteral("Q%1").arg(item.position);
        replaceAll(sheet, place + QLatin1Char('N'), QString::number(item.number));
        replaceAll(sheet, place + QLatin1Char('R'), item.basic ? QStringLiteral("P") : QStringLiteral("S"));
        replaceAll(sheet, place + QLatin1Char('O'), AnswerText(item.given));
        replaceAll(sheet, place + QLatin1Char('W'), AnswerText(item.right));
        replaceAll(sheet, place + QLatin1Char('P'), QStringLiteral("%1 / %2").arg(item.won).arg(item.points));
    }
    replaceFirst(sheet, QStringLiteral("SUMA"), QString::number(outcome.total));
    replaceFirst(sheet, QStringLiteral("MAKS"), QString::number(outcome.maxPoints));
    replaceFirst(sheet, QStringLiteral("CZAS"), Duration(outcome.seconds));
    // The category name is the school's text: only the characters a sheet may hold go in.
    QString name;
    for (const QChar c : categoryName) {
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('+'))
            name += c;
    }
    replaceFirst(sheet, outcome.passed ? QStringLiteral("WNP") : QStringLiteral("WNN"), name);
    return sheet;
}

QString Make(QString sheet, const Exam32Outcome &outcome, const SheetText::Person &person, const QDate &date,
             const QString &categoryName)
{
    sheet = Fill(std::move(sheet), outcome, categoryName);
    SheetText::WpiszOsobe(sheet, person, date, categoryName);
    return sheet;
}

QString StandIn(const Exam32Outcome &outcome, const SheetText::Person &person, const QDate &date,
                const QString &categoryName)
{
    using SheetText::HtmlText;
    QStringList lines{
        QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral("<html>"),
        QStringLiteral("<head><meta charset=\"windows-1250\"><title>Wynik egzaminu</title></head>"),
        QStringLiteral("<body>"),
        QStringLiteral("<h1>Wynik egzaminu (32 pytania) - kategoria %1</h1>").arg(HtmlText(categoryName)),
        QStringLiteral("<table>"),
        QStringLiteral("<tr><td>Nazwisko:</td><td>%1</td></tr>").arg(HtmlText(person.nazwisko)),
        QStringLiteral("<tr><td>Imię:</td><td>%1</td></tr>").arg(HtmlText(person.imie)),
        QStringLiteral("<tr><td>PESEL:</td><td>%1</td></tr>").arg(HtmlText(person.pesel)),
        QStringLiteral("<tr><td>Nr rejestru:</td><td>%1</td></tr>").arg(HtmlText(person.rejestr)),
        QStringLiteral("<tr><td>Data:</td><td>%1</td></tr>").arg(date.toString(QStringLiteral("yyyy-MM-dd"))),
        QStringLiteral("</table>"),
        QStringLiteral("<table>"),
        QStringLiteral("<tr><th>Lp.</th><th>Nr pytania</th><th>Rodzaj</th><th>Odpowiedź</th>"
                       "<th>Poprawna</th><th>Punkty</th></tr>"),
    };
    for (const Exam32OutcomeItem &item : outcome.items) {
        lines << QStringLiteral("<tr><td>%1.</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6 / %7</td></tr>")
                     .arg(item.position)
                     .arg(item.number)
                     .arg(item.basic ? QStringLiteral("P") : QStringLiteral("S"), AnswerText(item.given),
                          AnswerText(item.right))
                     .arg(item.won)
                     .arg(item.points);
    }
    lines << QStringLiteral("</table>")
          << QStringLiteral("<p>Suma punktów: %1 / %2</p>").arg(outcome.total).arg(outcome.maxPoints)
          << QStringLiteral("<p>Czas: %1</p>").arg(Duration(outcome.seconds))
          << (outcome.passed ? QStringLiteral("<p>Wynik pozytywny</p>") : QStringLiteral("<p>Wynik negatywny</p>"))
          << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace Exam32ResultSheet
