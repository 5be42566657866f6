#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// A listing for the terminal: a line of headings, then one line per row, each column as wide
// as its widest entry, two spaces between columns.
class TextTable
{
public:
    explicit TextTable(QStringList headings);
    void AddRow(QStringList row);
    QString Text() const;

private:
    QStringList m_headings;
    QVector<QStringList> m_rows;
};
