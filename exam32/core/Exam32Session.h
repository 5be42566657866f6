#pragma once

#include "Exam32Draw.h"
#include "Exam32Rules.h"

#include <QChar>
#include <QDateTime>

#include <vector>

class Clock;

// The phase of the current question.
enum class Exam32Phase {
    Reading,   // a basic question: reading and looking at its picture
    Film,      // a basic question: its film plays
    Answering, // a basic question's answering time, or a specialist question's whole time
    Finished,  // the exam is over
};

// Why the exam ended.
enum class Exam32End {
    NotYet,
    Completed, // the last question was left, by "Następne pytanie" or by its time
    TimeLimit, // the whole exam's time ran out, in the middle of a question
    Ended,     // the learner ended it (confirmed)
};

// The lengths of the phases; tests and benchmarks may shorten them.
struct Exam32Timing
{
    qint64 readingMs = Exam32Rules::ReadingMs;
    qint64 answeringMs = Exam32Rules::AnsweringMs;
    qint64 specialistMs = Exam32Rules::SpecialistMs;
    qint64 filmCapMs = Exam32Rules::FilmCapMs;
    qint64 examMs = Exam32Rules::ExamMs;
};

// One exam of today's form as a state machine on a clock (docs/exam32.md, "The phases").
// Each question goes through its phases once, forward only:
//   basic:      Reading (20 s) -> [Film, if it has one] -> Answering (15 s) -> next question
//   specialist: Answering (50 s) -> next question
// START ends the reading (the film then starts); the film ends when the player reports its
// end, or after FilmCapMs. "Następne pytanie" leaves the question at once; a phase's time
// running out moves on by itself; the exam ends after 25 minutes wherever it is. A phase
// that ends by time ends at its deadline, not at the moment the clock is looked at, so a
// late tick takes no time from the next phase.
//
// The screen calls Update() on a timer and after every action, and paints what the session
// says; it decides nothing about time itself.
class Exam32Session
{
public:
    Exam32Session(std::vector<Exam32DrawnQuestion> questions, const Clock &clock, Exam32Timing timing = {});

    // The first question's first phase starts now.
    void Start();
    // Catches up with the clock; true when the question, the phase or the end changed.
    bool Update();

    // START: ends the reading of a basic question (its film, if any, starts now).
    bool PressStart();
    // The player reports the end of the current question's film (or that it cannot play).
    void FilmEnded();
    // Marks an answer ('T', 'N' for basic, 'A', 'B', 'C' for specialist questions) while
    // CanAnswer(); false when it is not taken. A later answer replaces it.
    bool Answer(QChar answer);
    // "Następne pytanie": leaves the current question; after the last one the exam ends.
    void Next();
    // The learner ends the exam (after the confirmation).
    void End();

    const std::vector<Exam32DrawnQuestion> &Questions() const { return m_questions; }
    int CurrentIndex() const { return m_current; }
    const Exam32DrawnQuestion &Current() const { return m_questions[std::size_t(m_current)]; }
    Exam32Phase Phase() const { return m_phase; }
    bool IsFinished() const { return m_phase == Exam32Phase::Finished; }
    Exam32End EndReason() const { return m_end; }
    bool CanAnswer() const { return m_phase == Exam32Phase::Answering; }
    // True while the current question's film should play (from its start until its end is
    // reported or the phase is left); a specialist question's film plays from the start.
    bool FilmPlaying() const;
    // The answer given to a question; a null QChar when none.
    QChar GivenAnswer(int index) const { return m_answers[std::size_t(index)]; }

    // Milliseconds left: of the current phase (the film's cap in the film phase), of the exam.
    qint64 PhaseMsLeft() const;
    qint64 ExamMsLeft() const;
    QDateTime StartedAt() const { return m_startedAt; }
    QDateTime FinishedAt() const;
    // How long the exam took, in milliseconds (up to now while it runs).
    qint64 ElapsedMs() const;

private:
    qint64 now() const;
    qint64 phaseLength() const;
    // Enters the question at index (or the end after the last one) at the time given.
    void enterQuestion(int index, qint64 at);
    // Leaves the current phase for the next one at the time given.
    void leavePhase(qint64 at);
    void finish(Exam32End why, qint64 at);

    std::vector<Exam32DrawnQuestion> m_questions;
    std::vector<QChar> m_answers;
    const Clock &m_clock;
    Exam32Timing m_timing;
    QDateTime m_startedAt;
    int m_current = 0;
    Exam32Phase m_phase = Exam32Phase::Reading;
    Exam32End m_end = Exam32End::NotYet;
    bool m_started = false;
    bool m_filmEnded = false;
    qint64 m_phaseStart = 0; // milliseconds since the start
    qint64 m_finishedAt = 0;
    qint64 m_latest = 0; // the latest time seen: a clock set back never runs time backwards
};
