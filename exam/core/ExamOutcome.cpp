#include "ExamOutcome.h"

#include "ExamRules.h"

#include <algorithm>

int ExamOutcome::WrongCount() const
{
    return int(std::count(right.begin(), right.end(), false));
}

bool ExamOutcome::Passed() const
{
    return WrongCount() <= ExamRules::MostWrongToPass;
}
