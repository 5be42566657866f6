#include "LearnSession.h"

#include <QuestionBank.h>

#include <algorithm>

void LearnSession::Load(QStringList keys)
{
    m_keys = std::move(keys);
    m_state.marks = {};
    m_left.clear();
}

QString LearnSession::CurrentKey() const
{
    return HasQuestion() && m_current <= Count() ? m_keys.at(m_current - 1) : QString();
}

bool LearnSession::Show(int n)
{
    if (m_keys.isEmpty() || n > Count())
        return false;
    if (HasQuestion())
        m_left[m_current] = m_state;
    m_current = n < 1 ? 1 : n;
    const auto kept = m_left.find(m_current);
    m_state = kept != m_left.end() ? kept->second : QuestionState{};
    return true;
}

void LearnSession::SetMark(int answer, bool marked)
{
    if (answer >= 1 && answer <= 3)
        m_state.marks[answer - 1] = marked;
}

void LearnSession::Toggle(int answer)
{
    if (HasQuestion() && answer >= 1 && answer <= 3)
        m_state.marks[answer - 1] = !m_state.marks[answer - 1];
}

void LearnSession::Reveal(const TQuestion &question)
{
    if (!HasQuestion())
        return;
    m_state.marks = {question.V1, question.V2, question.V3};
    m_state.revealed = true;
}

bool LearnSession::AnyMarked() const
{
    return std::any_of(m_state.marks.begin(), m_state.marks.end(), [](bool marked) { return marked; });
}

bool LearnSession::IsRight(const TQuestion &question) const
{
    const std::array<bool, 3> right{question.V1, question.V2, question.V3};
    return m_state.marks == right;
}

LearnVerdict LearnSession::Judge(const TQuestion &question)
{
    if (!HasQuestion() || m_state.revealed)
        return LearnVerdict::None;
    m_state.verdictShown = true;
    const bool right = IsRight(question);
    if (!right)
        m_state.keyShown = true;
    return right ? LearnVerdict::Right : LearnVerdict::Wrong;
}

LearnVerdict LearnSession::JudgeMove(const TQuestion &question)
{
    if (m_state.verdictShown || !AnyMarked())
        return LearnVerdict::None;
    return Judge(question);
}

QString LearnSession::Position() const
{
    return QStringLiteral("%1 / %2").arg(m_current).arg(Count());
}
