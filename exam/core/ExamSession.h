#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class TQuestionBank;
struct TQuestion;

// The look of a grid button: what the learner has done with its question.
enum class GridState : int {
    Untouched = 0, // no answer clicked yet
    Current = 1,   // the question shown now, while the exam runs
    Answered = 2,  // an answer was clicked while the exam ran
    Wrong = 3,     // after the end: answered wrongly
    Right = 4,     // after the end: answered correctly
};

enum class ExamPhase { Running, Finished };

// One exam on the exam screen, without the screen: the drawn set, the learner's marks, the
// current question with the grid state it gets back when left, the grid states, the phase and
// the judging. Positions are counted from 1.
//
// A set that does not fit the question count: positions beyond the set's lines have no
// question; they cannot be shown and are judged wrong (a missing set file so scores every
// question of the count as wrong). A set longer than the count keeps its first count lines.
class ExamSession
{
public:
    // The bank must outlive the session.
    explicit ExamSession(const TQuestionBank &bank);

    // Held within 1 to the 36 places of the grid.
    void SetQuestionCount(int count);
    int QuestionCount() const { return m_questionCount; }

    // The lines of the set file, in order (none when the file is missing); every mark
    // cleared, no question current.
    void LoadSet(const QStringList &lines);
    int SetLength() const { return int(m_lines.size()); }
    // The question number on line n of the set; empty where the set has no such line.
    QString SetLine(int n) const;
    TQuestion Question(int n) const;

    int Current() const { return m_current; }
    ExamPhase Phase() const { return m_phase; }

    // Makes question n current. While the exam runs the question left gets its grid state
    // back (the one it had before it became current), and n's own state is kept to be given
    // back later. After the end the grid keeps its verdicts: the current question is only
    // framed by the screen, and the key shown for the question left is hidden again. False,
    // with nothing changed, when the set has no line n.
    bool MoveTo(int n);

    // Mark k (1 to 3) of question n.
    bool Mark(int n, int k) const;
    // Sets mark k of the current question; nothing without a current question or after the
    // end, when the marks are the learner's answers as judged.
    void SetMark(int k, bool marked);
    // The learner clicked answer k: the mark turns over and the question counts as answered
    // once left. False when no question is current or the exam has ended.
    bool ToggleMark(int k);

    // After the end: whether the review shows the key of the current question beside the
    // learner's marks ("Poprawna" turns it on and off; a move hides it).
    bool KeyShown() const { return m_keyShown; }
    // Turns the key of the current question on or off; false, with nothing changed, while
    // the exam runs or no question is current.
    bool ToggleKey();
    // The right answers of question n (all false where the set has no line n).
    std::array<bool, 3> Key(int n) const;

    // Whether the marks of question n equal its key; a position without a set line is wrong.
    bool CzyPoprawna(int n) const;

    // The grid state of button n; 0 for a button the grid does not have.
    GridState State(int n) const;
    void SetState(int n, GridState state);

    // Ends the exam: the phase becomes finished and every question of the count is judged
    // into state Right or Wrong. Returns the number of wrong answers.
    int Finish();

    bool CanGoBack() const { return m_current > 1; }
    bool CanGoForward() const { return m_current > 0 && m_current < SetLength(); }

private:
    bool HasLine(int n) const { return n >= 1 && n <= SetLength(); }
    bool IsGridPlace(int n) const;

    const TQuestionBank &m_bank;
    int m_questionCount = 18;
    QStringList m_lines;
    std::vector<std::array<bool, 3>> m_marks;
    int m_current = 0;
    GridState m_savedState = GridState::Untouched;
    ExamPhase m_phase = ExamPhase::Running;
    bool m_keyShown = false;
    std::array<GridState, 36> m_states{};
};
