#include "SheetRedaction.h"

#include <DataFiles.h>

namespace {

// One character of a box: a character reference, or any single character.
const QString kBoxCharacter = QStringLiteral("&#?[0-9A-Za-z]+;|.");
// What the exam writes for the other markers (a question's verdict, the number of wrong
// answers, the category): short texts without tags.
const QString kFieldText = QStringLiteral("[^<]*?");

QString LiteralPattern(const QString &text)
{
    // A sheet that has passed through a tool may have lost the CR of its line ends.
    return QRegularExpression::escape(text).replace(QStringLiteral("\\\r\\\n"), QStringLiteral("\\r?\\n"));
}

} // namespace

SheetRedaction SheetRedaction::FromTemplate(const QByteArray &cp1250)
{
    QString text;
    for (const QString &line : DataFiles::SplitLines(cp1250))
        text += line + QStringLiteral("\r\n");

    SheetRedaction redaction;
    static const QRegularExpression marker(QStringLiteral("<!--(.*?)-->(&nbsp;)?"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression box(QStringLiteral("^([A-Z])([0-9]+)$"));
    QString pattern = QStringLiteral("\\A");
    qsizetype at = 0;
    auto addLiteral = [&](const QString &literal) {
        if (literal.isEmpty())
            return;
        pattern += QStringLiteral("(") + LiteralPattern(literal) + QStringLiteral(")");
        redaction.m_tokens.append({Part::Kept, {}});
    };
    for (QRegularExpressionMatchIterator it = marker.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch found = it.next();
        addLiteral(text.mid(at, found.capturedStart() - at));
        at = found.capturedEnd();
        const QString markerText = found.captured(0);
        const QRegularExpressionMatch boxName = box.match(found.captured(1).trimmed());
        const bool isBox = boxName.hasMatch() && found.capturedLength(2) > 0;
        const bool personal = isBox && QStringLiteral("RPNI").contains(boxName.captured(1));
        pattern += QStringLiteral("(") + QRegularExpression::escape(markerText) + QStringLiteral("|")
            + (isBox ? kBoxCharacter : kFieldText) + QStringLiteral(")");
        redaction.m_tokens.append({personal ? Part::Personal : Part::Kept, personal ? markerText : QString()});
    }
    addLiteral(text.mid(at));
    pattern += QStringLiteral("(\\s*)\\z");
    redaction.m_tokens.append({Part::Kept, {}});
    redaction.m_pattern = QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption);
    return redaction;
}

std::optional<QString> SheetRedaction::Redact(const QString &sheet) const
{
    const QRegularExpressionMatch match = m_pattern.match(sheet);
    if (!match.hasMatch())
        return std::nullopt;
    QString redacted;
    redacted.reserve(sheet.size());
    for (int i = 0; i < m_tokens.size(); ++i)
        redacted += m_tokens[i].part == Part::Personal ? m_tokens[i].marker : match.captured(i + 1);
    return redacted;
}

QString SheetRedaction::StandIn()
{
    return QStringLiteral("<html>\r\n<head><title>Wynik egzaminu</title></head>\r\n<body>\r\n"
                          "<p>Dane osobowe kursanta zostały usunięte z tego arkusza wyniku na jego żądanie.</p>\r\n"
                          "</body>\r\n</html>\r\n");
}

QString SheetRedaction::VisibleText(const QString &sheet)
{
    static const QRegularExpression tags(QStringLiteral("<!--.*?-->|<[^>]*>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression reference(QStringLiteral("&(#x[0-9A-Fa-f]+|#[0-9]+|[A-Za-z]+);"));
    QString text = sheet;
    text.remove(tags);
    QString visible;
    qsizetype at = 0;
    for (QRegularExpressionMatchIterator it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch found = it.next();
        visible += text.mid(at, found.capturedStart() - at);
        at = found.capturedEnd();
        const QString name = found.captured(1);
        char32_t code = 0;
        if (name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive))
            code = name.mid(2).toUInt(nullptr, 16);
        else if (name.startsWith(QLatin1Char('#')))
            code = name.mid(1).toUInt();
        else if (name == QLatin1String("amp"))
            code = '&';
        else if (name == QLatin1String("lt"))
            code = '<';
        else if (name == QLatin1String("gt"))
            code = '>';
        else if (name == QLatin1String("quot"))
            code = '"';
        else if (name == QLatin1String("apos"))
            code = '\'';
        if (code > 0 && code <= 0x10FFFF)
            visible += QString::fromUcs4(&code, 1);
    }
    visible += text.mid(at);
    visible.remove(QRegularExpression(QStringLiteral("\\s+")));
    return visible;
}
