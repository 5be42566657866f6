#include "ExamRules.h"

namespace ExamRules {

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

} // namespace ExamRules
