#pragma once

#include <QString>
#include <QStringList>

#include <array>

struct TQuestion;

// One learner's pass through a section's set: the question keys in the order of study, the
// question on display, the marks of its three answers and whether its verdict has been
// shown. Marks belong to the question on display only and are cleared whenever a question
// is shown.
//
//   Empty            nothing shown yet (no set, or a start beyond the set)
//   Question n open  shown, no verdict yet; Dalej/Wstecz show the verdict before moving
//   Question n judged the verdict has been shown
//
// In the Empty state there is no question to mark, judge or move from: those steps do
// nothing, and only showing a question of a loaded set leaves the state.
class LearnSession
{
public:
    // Replaces the set with these keys and clears the marks; the question on display
    // stays until the next Show.
    void Load(QStringList keys);

    int Count() const { return static_cast<int>(m_keys.size()); }
    // The number of the question on display, 1-based; 0 while nothing is shown.
    int Current() const { return m_current; }
    bool HasQuestion() const { return m_current > 0; }
    // The key of the question on display (empty while nothing is shown).
    QString CurrentKey() const;

    // Shows question n with no marks and no verdict (0 shows question 1). With no set, or
    // n beyond it, nothing changes and the answer is false.
    bool Show(int n);
    // The question to show for a learner's stored place: the place itself, or the first
    // question when it lies outside the set (a database edited by hand).
    int PlaceOf(int stored) const { return stored >= 1 && stored <= Count() ? stored : 1; }

    bool Marked(int answer) const { return m_marks.at(answer - 1); }
    void SetMark(int answer, bool marked);
    // Flips the mark of an answer (1 to 3) of the question on display.
    void Toggle(int answer);
    // Marks exactly the right answers of the question on display; the verdict is untouched.
    void Reveal(const TQuestion &question);

    // Whether the marks are exactly the right answers: for each answer, marked equals right.
    bool IsRight(const TQuestion &question) const;
    // The verdict for the marks, now shown; nothing without a question on display.
    bool Judge(const TQuestion &question);
    bool VerdictShown() const { return m_verdictShown; }

    // Whether there is a question after / before the one on display.
    bool CanGoNext() const { return HasQuestion() && m_current < Count(); }
    bool CanGoBack() const { return m_current > 1; }

    // "n / count" of the question on display.
    QString Position() const;

private:
    QStringList m_keys;
    int m_current = 0;
    std::array<bool, 3> m_marks{};
    bool m_verdictShown = false;
};
