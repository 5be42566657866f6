#include "TextTable.h"

#include <algorithm>

TextTable::TextTable(QStringList headings)
    : m_headings(std::move(headings))
{}

void TextTable::AddRow(QStringList row)
{
    m_rows.append(std::move(row));
}

QString TextTable::Text() const
{
    QVector<qsizetype> widths;
    for (const QString &heading : m_headings)
        widths.append(heading.size());
    for (const QStringList &row : m_rows) {
        for (qsizetype i = 0; i < row.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    }
    auto line = [&](const QStringList &cells) {
        QString text;
        for (qsizetype i = 0; i < widths.size(); ++i) {
            const QString cell = cells.value(i);
            text += i + 1 < widths.size() ? cell.leftJustified(widths[i]) + QStringLiteral("  ") : cell;
        }
        // Line breaks inside a value would break the listing's lines.
        text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text + QLatin1Char('\n');
    };
    QString text = line(m_headings);
    for (const QStringList &row : m_rows)
        text += line(row);
    return text;
}
