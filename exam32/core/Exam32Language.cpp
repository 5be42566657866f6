#include "Exam32Language.h"

const std::vector<Exam32Language> &Exam32Language::All()
{
    static const std::vector<Exam32Language> all{
        {QStringLiteral("pl"), QStringLiteral("Polski")},
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("de"), QStringLiteral("Deutsch")},
        {QStringLiteral("uk"), QStringLiteral("Українська")},
    };
    return all;
}

Exam32Language Exam32Language::Polish()
{
    return All().front();
}

Exam32Language Exam32Language::FromCode(const QString &code)
{
    for (const Exam32Language &language : All()) {
        if (language.code == code)
            return language;
    }
    return Polish();
}

Exam32Texts Exam32Texts::Of(const Exam32Question &question, const QString &languageCode)
{
    Exam32Texts polish{question.text, question.a, question.b, question.c, false};
    // Only the languages the form offers: a key of any other suffix is not looked at.
    const QString code = Exam32Language::FromCode(languageCode).code;
    if (code == Exam32Language::Polish().code)
        return polish;
    const auto translation = [&](const char *key) {
        return question.translations.value(QString::fromLatin1(key) + QLatin1Char('.') + code).trimmed();
    };
    Exam32Texts shown{translation("text"), translation("a"), translation("b"), translation("c"), true};
    if (shown.text.isEmpty())
        return polish;
    if (!question.IsBasic() && (shown.a.isEmpty() || shown.b.isEmpty() || shown.c.isEmpty()))
        return polish;
    if (question.IsBasic())
        shown.a = shown.b = shown.c = QString();
    return shown;
}
