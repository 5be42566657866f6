#include "TopicMastery.h"

TopicMastery TopicMastery::Of(const Topic &topic, const AnswerHistory &history)
{
    TopicMastery mastery;
    mastery.name = topic.name;
    mastery.questions = static_cast<int>(topic.questions.size());
    for (const QuestionRef &ref : topic.questions) {
        const AnswerHistory::Question *question = history.Find(ref);
        if (!question)
            continue;
        ++mastery.seen;
        if (question->verdicts.back())
            ++mastery.lastRight;
    }
    return mastery;
}

std::vector<TopicMastery> TopicMastery::Of(const std::vector<Topic> &topics, const AnswerHistory &history)
{
    std::vector<TopicMastery> masteries;
    masteries.reserve(topics.size());
    for (const Topic &topic : topics)
        masteries.push_back(Of(topic, history));
    return masteries;
}
