#include "ExamRules.h"

namespace ExamRules {

namespace {

// The Polish form of a count: one, a few (2-4, but not 12-14), many.
QString Counted(int count, const char *one, const char *few, const char *many)
{
    const int lastTwo = count % 100;
    const int last = count % 10;
    const char *form = many;
    if (count == 1)
        form = one;
    else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        form = few;
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(form));
}

} // namespace

TExamSettings Fit(const TExamSettings &read)
{
    const TExamSettings defaults;
    TExamSettings fitted = read;
    if (fitted.QuestionCount <= 0)
        fitted.QuestionCount = defaults.QuestionCount;
    else if (fitted.QuestionCount > GridPlaces)
        fitted.QuestionCount = GridPlaces;
    if (fitted.TimeLimitSeconds <= 0)
        fitted.TimeLimitSeconds = defaults.TimeLimitSeconds;
    else if (fitted.TimeLimitSeconds > LongestTimeLimitSeconds)
        fitted.TimeLimitSeconds = LongestTimeLimitSeconds;
    return fitted;
}

bool Passed(int wrong)
{
    return wrong <= MostWrongToPass;
}

QString PassRule()
{
    // The locative plural after "najwyżej" fits counts from 2 up.
    static_assert(MostWrongToPass >= 2);
    return QStringLiteral("Egzamin zdaje się przy najwyżej %1 błędnych odpowiedziach.").arg(MostWrongToPass);
}

QString Verdict(int wrong)
{
    return QStringLiteral("Wynik: %1. %2")
        .arg(Passed(wrong) ? QStringLiteral("pozytywny") : QStringLiteral("negatywny"), PassRule());
}

QString Summary(const TExamSettings &settings)
{
    return QStringLiteral("Egzamin: %1, %2. %3")
        .arg(Counted(settings.QuestionCount, "pytanie", "pytania", "pytań"),
             Counted(settings.TimeLimitSeconds / 60, "minuta", "minuty", "minut"), PassRule());
}

} // namespace ExamRules
