#pragma once

#include "AnswerHistory.h"

#include <QString>

#include <vector>

// A topic of a bank: its name and its questions (a section of the classic bank, the points or
// kind of today's form).
struct Topic
{
    QString name;
    std::vector<QuestionRef> questions;
};

// How well a learner knows a topic: of its questions, how many were last answered right,
// how many were answered at all, and how many never.
struct TopicMastery
{
    QString name;
    int questions = 0;
    int lastRight = 0;
    int seen = 0;

    int NeverSeen() const { return questions - seen; }
    // The share of the topic's questions whose last answer was right; 0 for an empty topic.
    double Share() const { return questions > 0 ? double(lastRight) / questions : 0.0; }

    static TopicMastery Of(const Topic &topic, const AnswerHistory &history);
    static std::vector<TopicMastery> Of(const std::vector<Topic> &topics, const AnswerHistory &history);
};
