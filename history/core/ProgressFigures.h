#pragma once

#include "ExamHistory.h"
#include "Readiness.h"
#include "TopicMastery.h"

#include <vector>

class RandomSource;

// Everything the "Postępy" screen shows of a learner, worked out from the answers at once:
// mastery per topic, the exams taken and the readiness for today's form.
struct ProgressFigures
{
    int answers = 0;
    std::vector<TopicMastery> topics;
    std::vector<PastExam> exams;
    ReadinessEstimate readiness;

    // How readiness is worked out: the bank of today's form (its source) and its draw.
    struct ReadinessRule
    {
        QString source;
        Readiness::Draw draw;
        int passPoints = 0;
    };

    static ProgressFigures Of(const std::vector<AnswerRecord> &answers, const std::vector<Topic> &topics,
                              const ExamMarks &marks, const ReadinessRule &readiness, RandomSource &random);
};
