#include "ExamSession.h"

#include "ExamRules.h"

#include <QuestionBank.h>

#include <algorithm>

ExamSession::ExamSession(const TQuestionBank &bank)
    : m_bank(bank)
{
    static_assert(std::tuple_size_v<decltype(m_states)> == ExamRules::GridPlaces);
}

void ExamSession::SetQuestionCount(int count)
{
    m_questionCount = std::clamp(count, 1, ExamRules::GridPlaces);
    if (m_lines.size() > m_questionCount)
        LoadSet(m_lines);
}

void ExamSession::LoadSet(const QStringList &lines)
{
    m_lines = lines.mid(0, m_questionCount);
    m_marks.assign(m_lines.size(), {false, false, false});
    m_current = 0;
    m_savedState = GridState::Untouched;
}

QString ExamSession::SetLine(int n) const
{
    return HasLine(n) ? m_lines.at(n - 1) : QString();
}

TQuestion ExamSession::Question(int n) const
{
    return m_bank.GetQuestion(SetLine(n));
}

bool ExamSession::MoveTo(int n)
{
    if (!HasLine(n))
        return false;
    m_keyShown = false;
    // After the end every grid state is a verdict, and stays one.
    if (m_phase == ExamPhase::Finished) {
        m_current = n;
        return true;
    }
    if (m_current > 0)
        SetState(m_current, m_savedState);
    m_current = n;
    m_savedState = State(n);
    SetState(n, GridState::Current);
    return true;
}

bool ExamSession::Mark(int n, int k) const
{
    if (!HasLine(n) || k < 1 || k > 3)
        return false;
    return m_marks[n - 1][k - 1];
}

void ExamSession::SetMark(int k, bool marked)
{
    if (m_phase == ExamPhase::Running && m_current > 0 && k >= 1 && k <= 3)
        m_marks[m_current - 1][k - 1] = marked;
}

bool ExamSession::ToggleMark(int k)
{
    if (m_phase != ExamPhase::Running || m_current == 0 || k < 1 || k > 3)
        return false;
    SetMark(k, !Mark(m_current, k));
    m_savedState = GridState::Answered;
    return true;
}

bool ExamSession::ToggleKey()
{
    if (m_phase != ExamPhase::Finished || m_current == 0)
        return false;
    m_keyShown = !m_keyShown;
    return true;
}

std::array<bool, 3> ExamSession::Key(int n) const
{
    if (!HasLine(n))
        return {false, false, false};
    const TQuestion question = Question(n);
    return {question.V1, question.V2, question.V3};
}

bool ExamSession::CzyPoprawna(int n) const
{
    if (!HasLine(n))
        return false;
    const std::array<bool, 3> key = Key(n);
    for (int k = 1; k <= 3; ++k) {
        if (key[k - 1] != Mark(n, k))
            return false;
    }
    return true;
}

bool ExamSession::IsGridPlace(int n) const
{
    return n >= 1 && n <= ExamRules::GridPlaces;
}

GridState ExamSession::State(int n) const
{
    return IsGridPlace(n) ? m_states[n - 1] : GridState::Untouched;
}

void ExamSession::SetState(int n, GridState state)
{
    if (IsGridPlace(n))
        m_states[n - 1] = state;
}

int ExamSession::Finish()
{
    m_phase = ExamPhase::Finished;
    m_keyShown = false;
    int wrong = 0;
    for (int n = 1; n <= m_questionCount; ++n) {
        const bool right = CzyPoprawna(n);
        SetState(n, right ? GridState::Right : GridState::Wrong);
        if (!right)
            ++wrong;
    }
    return wrong;
}
