#include "SheetText.h"

#include "Cp1250.h"
#include "DataFiles.h"

#include <QDir>

#include <algorithm>

namespace SheetText {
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

void WpiszOsobe(QString &text, const Person &person, const QDate &date, const QString &categoryName)
{
    WpiszZnaki(text, QStringLiteral("R"), person.rejestr, RejestrBoxes);
    WpiszZnaki(text, QStringLiteral("D"), date.toString(QStringLiteral("yyyy-MM-dd")), 10);
    WpiszZnaki(text, QStringLiteral("P"), person.pesel, PeselBoxes);
    WpiszZnaki(text, QStringLiteral("N"), person.nazwisko, NazwiskoBoxes);
    WpiszZnaki(text, QStringLiteral("I"), person.imie, ImieBoxes);
    WpiszZnaki(text, QStringLiteral("K"), categoryName, 3);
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

bool IsTemplateText(const QByteArray &bytes)
{
    return !bytes.contains('\0');
}

QByteArray ToCp1250(const QString &sheet)
{
    // Everything written into the sheet is held in Windows-1250 (HtmlCharacter), and so is
    // the template it came from.
    return Cp1250::EncodeLossy(sheet);
}

QString NoTemplateMessage(const QString &templateInProgramFolder)
{
    return QStringLiteral("Nie można odczytać wzoru arkusza wyników %1. Wynik zostanie zapisany na arkuszu "
                          "zastępczym.")
        .arg(QDir::toNativeSeparators(templateInProgramFolder));
}

} // namespace SheetText
