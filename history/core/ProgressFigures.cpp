#include "ProgressFigures.h"

ProgressFigures ProgressFigures::Of(const std::vector<AnswerRecord> &answers, const std::vector<Topic> &topics,
                                    const ExamMarks &marks, const ReadinessRule &readiness, RandomSource &random)
{
    const AnswerHistory history(answers);
    ProgressFigures figures;
    figures.answers = history.AnswerCount();
    figures.topics = TopicMastery::Of(topics, history);
    figures.exams = ExamHistory::Of(answers, marks);
    if (readiness.draw)
        figures.readiness =
            Readiness::Estimate(history, readiness.source, readiness.draw, readiness.passPoints, random);
    else
        figures.readiness.basis = history.AnswerCount(readiness.source);
    return figures;
}
