#include "Exam32Session.h"

#include "Clock.h"

#include <algorithm>

Exam32Session::Exam32Session(std::vector<Exam32DrawnQuestion> questions, const Clock &clock, Exam32Timing timing)
    : m_questions(std::move(questions))
    , m_answers(m_questions.size())
    , m_clock(clock)
    , m_timing(timing)
{}

void Exam32Session::Start()
{
    m_startedAt = m_clock.Now();
    m_started = true;
    m_latest = 0;
    if (m_questions.empty())
        finish(Exam32End::Completed, 0);
    else
        enterQuestion(0, 0);
}

qint64 Exam32Session::now() const
{
    return std::max(m_latest, m_startedAt.msecsTo(m_clock.Now()));
}

qint64 Exam32Session::phaseLength() const
{
    switch (m_phase) {
    case Exam32Phase::Reading:
        return m_timing.readingMs;
    case Exam32Phase::Film:
        return m_timing.filmCapMs;
    case Exam32Phase::Answering:
        return Current().question.IsBasic() ? m_timing.answeringMs : m_timing.specialistMs;
    case Exam32Phase::Finished:
        break;
    }
    return 0;
}

bool Exam32Session::Update()
{
    if (!m_started || IsFinished())
        return false;
    m_latest = now();
    bool changed = false;
    for (;;) {
        const qint64 phaseEnd = m_phaseStart + phaseLength();
        if (phaseEnd < m_timing.examMs && phaseEnd <= m_latest) {
            leavePhase(phaseEnd);
            changed = true;
            if (IsFinished())
                return true;
            continue;
        }
        if (m_timing.examMs <= m_latest) {
            finish(Exam32End::TimeLimit, m_timing.examMs);
            return true;
        }
        return changed;
    }
}

void Exam32Session::enterQuestion(int index, qint64 at)
{
    if (index >= int(m_questions.size())) {
        finish(Exam32End::Completed, at);
        return;
    }
    m_current = index;
    m_phaseStart = at;
    m_filmEnded = false;
    m_phase = Current().question.IsBasic() ? Exam32Phase::Reading : Exam32Phase::Answering;
}

void Exam32Session::leavePhase(qint64 at)
{
    m_phaseStart = at;
    switch (m_phase) {
    case Exam32Phase::Reading:
        m_phase = Current().question.HasFilm() ? Exam32Phase::Film : Exam32Phase::Answering;
        return;
    case Exam32Phase::Film:
        m_filmEnded = true;
        m_phase = Exam32Phase::Answering;
        return;
    case Exam32Phase::Answering:
        enterQuestion(m_current + 1, at);
        return;
    case Exam32Phase::Finished:
        return;
    }
}

void Exam32Session::finish(Exam32End why, qint64 at)
{
    m_phase = Exam32Phase::Finished;
    m_end = why;
    m_finishedAt = at;
}

bool Exam32Session::PressStart()
{
    Update();
    if (m_phase != Exam32Phase::Reading)
        return false;
    leavePhase(m_latest);
    return true;
}

void Exam32Session::FilmEnded()
{
    Update();
    if (IsFinished())
        return;
    m_filmEnded = true;
    if (m_phase == Exam32Phase::Film)
        leavePhase(m_latest);
}

bool Exam32Session::FilmPlaying() const
{
    if (IsFinished() || !Current().question.HasFilm() || m_filmEnded)
        return false;
    return m_phase == Exam32Phase::Film || !Current().question.IsBasic();
}

bool Exam32Session::Answer(QChar answer)
{
    Update();
    if (!CanAnswer())
        return false;
    const QString allowed = Current().question.IsBasic() ? QStringLiteral("TN") : QStringLiteral("ABC");
    if (!allowed.contains(answer))
        return false;
    m_answers[std::size_t(m_current)] = answer;
    return true;
}

void Exam32Session::Next()
{
    Update();
    if (!IsFinished())
        enterQuestion(m_current + 1, m_latest);
}

void Exam32Session::End()
{
    Update();
    if (m_started && !IsFinished())
        finish(Exam32End::Ended, m_latest);
}

qint64 Exam32Session::PhaseMsLeft() const
{
    if (!m_started || IsFinished())
        return 0;
    const qint64 end = std::min(m_phaseStart + phaseLength(), m_timing.examMs);
    return std::max<qint64>(0, end - now());
}

qint64 Exam32Session::ExamMsLeft() const
{
    if (!m_started)
        return m_timing.examMs;
    if (IsFinished())
        return std::max<qint64>(0, m_timing.examMs - m_finishedAt);
    return std::max<qint64>(0, m_timing.examMs - now());
}

qint64 Exam32Session::ElapsedMs() const
{
    if (!m_started)
        return 0;
    return IsFinished() ? m_finishedAt : std::min(now(), m_timing.examMs);
}

QDateTime Exam32Session::FinishedAt() const
{
    return IsFinished() ? m_startedAt.addMSecs(m_finishedAt) : QDateTime();
}
