#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QVector>

#include <optional>

// Where a stored result sheet holds a learner's personal data. The exam fills a template of
// "Dane/Wydruki/" marker by marker: the boxes "<!-- R1 -->&nbsp;" ... of the register number
// (R), PESEL (P), surname (N) and first name (I) take one character each (as it is, or as an
// HTML character reference). Matched against the template it came from, a sheet shows which
// characters stand in those boxes, whatever the learner's data was when the sheet was made,
// and they can be put back to the empty boxes with the rest of the sheet kept to the byte.
class SheetRedaction
{
public:
    // A template as the data folder holds it (Windows-1250); the sheet is its lines, each
    // ended by CR LF, with the markers replaced.
    static SheetRedaction FromTemplate(const QByteArray &cp1250);

    // The sheet with its personal boxes empty again; nothing when the sheet was not made
    // from this template.
    std::optional<QString> Redact(const QString &sheet) const;

    // What stands in the place of a sheet that no template explains.
    static QString StandIn();

    // The text a sheet shows (tags and comments dropped, character references read, no
    // white space), where a learner's data must not be found any more.
    static QString VisibleText(const QString &sheet);

private:
    enum class Part { Kept, Personal };
    struct Token
    {
        Part part;
        QString marker; // for a personal box: its empty form
    };

    QRegularExpression m_pattern;
    QVector<Token> m_tokens; // one capture group each, in order
};
