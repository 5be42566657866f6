#include "ResultSheet.h"

#include "ExamRules.h"

#include <Cp1250.h>
#include <DataFiles.h>

#include <algorithm>

int ResultSheetData::WrongCount() const
{
    return int(std::count(right.begin(), right.end(), false));
}

namespace ResultSheet {
namespace {

const QString CrLf = QStringLiteral("\r\n");

QString BoxMarker(const QString &name)
{
    return QStringLiteral("<!-- ") + name + QStringLiteral(" -->&nbsp;");
}

} // namespace

QString FromTemplate(const QByteArray &cp1250)
{
    QString sheet;
    for (const QString &line : DataFiles::SplitLines(cp1250))
        sheet += line + CrLf;
    return sheet;
}

QString HtmlCharacter(char32_t character)
{
    switch (character) {
    case U'<':
        return QStringLiteral("&lt;");
    case U'>':
        return QStringLiteral("&gt;");
    case U'&':
        return QStringLiteral("&amp;");
    case U'"':
        return QStringLiteral("&quot;");
    case U'\'':
        return QStringLiteral("&#39;");
    default:
        break;
    }
    const QString plain = QString::fromUcs4(&character, 1);
    // Control characters would break the sheet's lines; the rest must fit Windows-1250.
    if (character < 0x20 || character == 0x7F || !Cp1250::Encode(plain))
        return QStringLiteral("&#%1;").arg(static_cast<quint32>(character));
    return plain;
}

QString HtmlText(const QString &text)
{
    QString html;
    for (const char32_t character : text.toUcs4())
        html += HtmlCharacter(character);
    return html;
}

void WpiszZnaki(QString &text, const QString &letter, const QString &value, int boxes)
{
    const QList<uint> characters = value.toUcs4();
    const int filled = std::min(int(characters.size()), boxes);
    for (int i = 1; i <= filled; ++i)
        text.replace(BoxMarker(letter + QString::number(i)), HtmlCharacter(characters.at(i - 1)));
}

void WpiszPole(QString &text, const QString &name, const QString &replacement)
{
    text.replace(BoxMarker(name), replacement);
}

bool ReplaceFirst(QString &text, const QString &marker, const QString &replacement)
{
    const qsizetype at = text.indexOf(marker);
    if (at < 0)
        return false;
    text.replace(at, marker.size(), replacement);
    return true;
}

QString OpisPytania(const QString &number, bool right)
{
    return HtmlText(number) + (right ? QStringLiteral(" (+)") : QStringLiteral(" (&mdash;)"));
}

QString Fill(QString sheet, const ResultSheetData &data)
{
    WpiszZnaki(sheet, QStringLiteral("R"), data.rejestr, RejestrBoxes);
    WpiszZnaki(sheet, QStringLiteral("D"), data.date.toString(QStringLiteral("yyyy-MM-dd")), 10);
    WpiszZnaki(sheet, QStringLiteral("P"), data.pesel, PeselBoxes);
    WpiszZnaki(sheet, QStringLiteral("N"), data.nazwisko, NazwiskoBoxes);
    WpiszZnaki(sheet, QStringLiteral("I"), data.imie, ImieBoxes);
    WpiszZnaki(sheet, QStringLiteral("K"), data.categoryName, 3);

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

bool IsTemplateText(const QByteArray &bytes)
{
    return !bytes.contains('\0');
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

QByteArray ToCp1250(const QString &sheet)
{
    // Everything written into the sheet is held in Windows-1250 (HtmlCharacter), and so is
    // the template it came from.
    return Cp1250::EncodeLossy(sheet);
}

} // namespace ResultSheet
