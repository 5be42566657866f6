#pragma once

#include <QString>

// A licence category of the program's table, index 0 to 8: its display name ("B") and the code
// that names settings sections, set files, section lists and result-sheet templates ("B").
// The screens use category B. An index outside the table is category B too: one rule for
// every reader of a stored or configured index, so the exam and the learning screens cannot
// disagree about it.
class Category
{
public:
    static constexpr int Count = 9;
    static constexpr int IndexB = 2;

    // Category B.
    Category() = default;
    // The category of the index; an unknown index (below 0, 9 or more) gives category B.
    static Category FromIndex(int index);
    static Category B() { return Category(); }

    int Index() const { return m_index; }
    // The display name: "Podstawowe", "A", "B", "C", "D", "T", "B+A", "C+D", "B+T".
    QString Name() const;
    // The code: "PO", "A", "B", "C", "D", "T", "B_A", "C_D", "B_T".
    QString Code() const;

    friend bool operator==(Category a, Category b) { return a.m_index == b.m_index; }
    friend bool operator!=(Category a, Category b) { return a.m_index != b.m_index; }

private:
    explicit Category(int index)
        : m_index(index)
    {}

    int m_index = IndexB;
};
