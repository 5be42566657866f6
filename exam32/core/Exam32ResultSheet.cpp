#include "Exam32ResultSheet.h"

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
    replaceFirst(sheet, QStringLiteral("CZAS"),
                 QStringLiteral("%1:%2")
                     .arg(outcome.seconds / 60, 2, 10, QLatin1Char('0'))
                     .arg(outcome.seconds % 60, 2, 10, QLatin1Char('0')));
    // The category name is the school's text: only the characters a sheet may hold go in.
    QString name;
    for (const QChar c : categoryName) {
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('+'))
            name += c;
    }
    replaceFirst(sheet, outcome.passed ? QStringLiteral("WNP") : QStringLiteral("WNN"), name);
    return sheet;
}

} // namespace Exam32ResultSheet
