#include "ClassProgress.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ClassProgress {

namespace {

// A field as a spreadsheet reads it back: quoted when it holds a separator, a quote or a line
// break; a text starting like a formula gets an apostrophe, so that it is never evaluated.
QString Field(const QString &value)
{
    QString field = value;
    if (!field.isEmpty() && QStringLiteral("=+-@\t\r").contains(field.front()))
        field.prepend(QLatin1Char('\''));
    static const QString quoted = QStringLiteral(",;\"\n\r\t");
    if (std::any_of(field.cbegin(), field.cend(), [](QChar c) { return quoted.contains(c); }))
        field = QLatin1Char('"') + field.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return field;
}

QString Percent(double share)
{
    return QString::number(std::lround(share * 100));
}

} // namespace

QByteArray Csv(const QVector<Row> &rows)
{
    QStringList headings{QStringLiteral("Numer ID"),     QStringLiteral("Imię"),
                         QStringLiteral("Nazwisko"),     QStringLiteral("Odpowiedzi"),
                         QStringLiteral("Moje błędy"),   QStringLiteral("Powtórki na dziś"),
                         QStringLiteral("Gotowość (%)"), QStringLiteral("Gotowość: odpowiedzi")};
    if (!rows.isEmpty()) {
        for (const TopicMastery &topic : rows.front().figures.topics)
            headings << QStringLiteral("%1 (%)").arg(topic.name);
    }
    QStringList lines;
    QStringList fields;
    for (const QString &heading : std::as_const(headings))
        fields << Field(heading);
    lines << fields.join(QLatin1Char(','));
    for (const Row &row : rows) {
        const LearnerFigures &figures = row.figures;
        fields = {QString::number(row.learner.id),
                  Field(row.learner.imie),
                  Field(row.learner.nazwisko),
                  QString::number(figures.answers),
                  QString::number(figures.mistakes.size()),
                  QString::number(figures.dueToday),
                  figures.readiness.shown ? Percent(figures.readiness.chance) : QString(),
                  QString::number(figures.readiness.basis)};
        for (const TopicMastery &topic : figures.topics)
            fields << Percent(topic.Share());
        lines << fields.join(QLatin1Char(','));
    }
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace ClassProgress
