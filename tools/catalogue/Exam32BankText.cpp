#include "Exam32BankText.h"

namespace Exam32BankText {

QString Escaped(const QString &value)
{
    QString line;
    line.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\')) {
            line += QLatin1String("\\\\");
        } else if (c == QLatin1Char('\r')) {
            line += QLatin1String("\\n");
            if (i + 1 < value.size() && value.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            line += QLatin1String("\\n");
        } else {
            line += c;
        }
    }
    return line;
}

QByteArray Write(const QString &title, const std::vector<CatalogueQuestion> &questions,
                 const std::function<QString(const CatalogueQuestion &)> &mediaName)
{
    QString text;
    text.reserve(int(questions.size()) * 400);
    const auto line = [&text](const QString &key, const QString &value) {
        if (!value.isEmpty())
            text += key + QLatin1Char('=') + Escaped(value) + QLatin1Char('\n');
    };
    text += QStringLiteral("format=vialto-exam32\nversion=1\nsource=catalogue\n");
    line(QStringLiteral("title"), title);
    for (const CatalogueQuestion &question : questions) {
        const bool specialist = question.kind == CatalogueQuestion::Kind::Specialist;
        text += QLatin1Char('\n');
        line(QStringLiteral("number"), QString::number(question.number));
        line(QStringLiteral("kind"), specialist ? QStringLiteral("specialist") : QStringLiteral("basic"));
        line(QStringLiteral("text"), question.text);
        if (specialist) {
            line(QStringLiteral("a"), question.a);
            line(QStringLiteral("b"), question.b);
            line(QStringLiteral("c"), question.c);
        }
        line(QStringLiteral("answer"), QString(question.answer));
        if (question.points > 0)
            line(QStringLiteral("points"), QString::number(question.points));
        line(QStringLiteral("media"), mediaName(question));
        line(QStringLiteral("categories"), question.categories.join(QLatin1Char(',')));
        line(QStringLiteral("basis"), question.basis);
        for (const auto &[language, translation] : question.translations) {
            line(QStringLiteral("text.") + language, translation.text);
            if (specialist) {
                line(QStringLiteral("a.") + language, translation.a);
                line(QStringLiteral("b.") + language, translation.b);
                line(QStringLiteral("c.") + language, translation.c);
            }
        }
    }
    return text.toUtf8();
}

} // namespace Exam32BankText
