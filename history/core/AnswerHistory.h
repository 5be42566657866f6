#pragma once

#include "QuestionRef.h"

#include <AnswerLog.h>

#include <QHash>

#include <vector>

// A learner's answers grouped by question, in the order they were given. The order is the
// order in which they were written, never the clock's: a station whose clock was set back
// must not shuffle a learner's past.
class AnswerHistory
{
public:
    // What became of one question.
    struct Question
    {
        QuestionRef ref;
        std::vector<bool> verdicts; // oldest first
        AnswerTime lastAnswered;
    };

    AnswerHistory() = default;
    // The answers in the order they were written (AnswerLog::Read gives them so).
    explicit AnswerHistory(const std::vector<AnswerRecord> &answers);

    int AnswerCount() const { return m_answerCount; }
    // Answers given to the questions of one bank.
    int AnswerCount(const QString &source) const;
    const Question *Find(const QuestionRef &ref) const;
    // Every question answered at least once, in the order first answered.
    const std::vector<Question> &Questions() const { return m_questions; }

    // The answer of a learning step, as the learning screen judged it: marks is the set of
    // marked answers (1 to 3), kept as their digits ("13"; empty for none). A key that is not
    // a number gives nothing.
    static std::optional<AnswerRecord> Learning(int userId, const QString &questionKey, const QString &marks,
                                                bool right, const QDateTime &when);

private:
    std::vector<Question> m_questions;
    QHash<QuestionRef, int> m_index;
    QHash<QString, int> m_perSource;
    int m_answerCount = 0;
};
