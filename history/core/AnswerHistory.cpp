#include "AnswerHistory.h"

AnswerHistory::AnswerHistory(const std::vector<AnswerRecord> &answers)
{
    for (const AnswerRecord &answer : answers) {
        const QuestionRef ref{answer.source, answer.number};
        auto found = m_index.constFind(ref);
        int at = 0;
        if (found == m_index.constEnd()) {
            at = static_cast<int>(m_questions.size());
            m_index.insert(ref, at);
            m_questions.push_back({ref, {}, {}});
        } else {
            at = *found;
        }
        Question &question = m_questions[at];
        question.verdicts.push_back(answer.right);
        question.lastAnswered = answer.when;
        ++m_perSource[answer.source];
        ++m_answerCount;
    }
}

int AnswerHistory::AnswerCount(const QString &source) const
{
    return m_perSource.value(source);
}

const AnswerHistory::Question *AnswerHistory::Find(const QuestionRef &ref) const
{
    const auto found = m_index.constFind(ref);
    return found == m_index.constEnd() ? nullptr : &m_questions[*found];
}

std::optional<AnswerRecord> AnswerHistory::Learning(int userId, const QString &questionKey, const QString &marks,
                                                    bool right, const QDateTime &when)
{
    bool isNumber = false;
    const int number = questionKey.trimmed().toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return AnswerRecord{userId, AnswerLog::Classic, number, AnswerLog::Learning, marks, right, when};
}
