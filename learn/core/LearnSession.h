#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <map>

struct TQuestion;

// What a learner is told of the marks: nothing, "Odpowiedź prawidłowa." or "Błędna odpowiedź.".
enum class LearnVerdict { None, Right, Wrong };

// One learner's pass through a section's set: the question keys in the order of study, the
// question on display, the marks of its three answers and whether its verdict has been
// shown. A question shown for the first time in this pass has no marks; one shown again
// gets back the marks, the verdict and the reveal it had when it was left.
//
//   Empty            nothing shown yet (no set, or a start beyond the set)
//   Question n open  shown, no verdict yet; Dalej/Wstecz show the verdict before moving,
//                    unless nothing is marked (a skip) or the right answers were revealed
//                    (the marks are then the program's, not the learner's)
//   Question n judged the verdict has been shown; after a wrong one the screen shows the
//                    right answers beside the marks, and the move waits for the next press
//
// In the Empty state there is no question to mark, judge or move from: those steps do
// nothing, and only showing a question of a loaded set leaves the state.
class LearnSession
{
public:
    // Replaces the set with these keys and clears the marks, also those kept of questions
    // left; the question on display stays until the next Show.
    void Load(QStringList keys);

    int Count() const { return static_cast<int>(m_keys.size()); }
    // The number of the question on display, 1-based; 0 while nothing is shown.
    int Current() const { return m_current; }
    bool HasQuestion() const { return m_current > 0; }
    // The key of the question on display (empty while nothing is shown).
    QString CurrentKey() const;

    // Shows question n (0 shows question 1): with no marks and no verdict the first time in
    // this pass, else as it was left. With no set, or n beyond it, nothing changes and the
    // answer is false.
    bool Show(int n);
    // The question to show for a learner's stored place: the place itself, or the first
    // question when it lies outside the set (a database edited by hand).
    int PlaceOf(int stored) const { return stored >= 1 && stored <= Count() ? stored : 1; }

    bool Marked(int answer) const { return m_state.marks.at(answer - 1); }
    void SetMark(int answer, bool marked);
    // Flips the mark of an answer (1 to 3) of the question on display.
    void Toggle(int answer);
    // Marks exactly the right answers of the question on display; no verdict is given on
    // them afterwards.
    void Reveal(const TQuestion &question);
    bool Revealed() const { return m_state.revealed; }
    bool AnyMarked() const;

    // Whether the marks are exactly the right answers: for each answer, marked equals right.
    bool IsRight(const TQuestion &question) const;
    // Sprawdź: the verdict for the marks, now shown; None without a question on display or
    // after a reveal.
    LearnVerdict Judge(const TQuestion &question);
    // Dalej or Wstecz: the verdict to show before the move; None when one was shown already,
    // after a reveal, or with nothing marked (a skip).
    LearnVerdict JudgeMove(const TQuestion &question);
    bool VerdictShown() const { return m_state.verdictShown; }
    // After a wrong verdict: the right answers are shown beside the learner's marks.
    bool KeyShown() const { return m_state.keyShown; }

    // Whether there is a question after / before the one on display.
    bool CanGoNext() const { return HasQuestion() && m_current < Count(); }
    bool CanGoBack() const { return m_current > 1; }

    // "n / count" of the question on display.
    QString Position() const;

private:
    // What the learner has done with one question.
    struct QuestionState
    {
        std::array<bool, 3> marks{};
        bool verdictShown = false;
        bool revealed = false;
        bool keyShown = false;
    };

    QStringList m_keys;
    int m_current = 0;
    QuestionState m_state;
    // The questions left in this pass, by number.
    std::map<int, QuestionState> m_left;
};
