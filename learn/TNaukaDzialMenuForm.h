#pragma once

#include <THeaderClassForm.h>

#include <array>

class FlatButton;
class FramedLabel;
class QLabel;
class QScrollArea;

// The section menu: the sections of the category, read from the section list of the
// language, each row with the learner's progress "x / y" (the question stored when the
// learner last left the section, the questions of its set). A row opens the learning screen
// on its section at the stored question. Twelve rows in a scroll box; the screen fills them
// only when SetForm is called, right after it has been opened.
class TNaukaDzialMenuForm : public THeaderClassForm
{
    Q_OBJECT

public:
    TNaukaDzialMenuForm(QWidget *parent, Station &station);

    // Fills the rows from the section list and the progress table.
    void SetForm();
    // A row: learning the section of the row's tag (1 to 12).
    void _b_Click(int tag);
    void EgzaminButtonClick();

    FlatButton *EgzaminButton() const { return m_egzaminButton; }
    QScrollArea *ScrollBox1() const { return m_scrollBox; }
    FramedLabel *Row(int n) const { return m_rows.at(n - 1); }
    QLabel *Progress(int n) const { return m_progress.at(n - 1); }

protected:
    void BackButtonClick() override;

private:
    static constexpr int Rows = 12;

    FlatButton *m_egzaminButton;
    QScrollArea *m_scrollBox;
    std::array<FramedLabel *, Rows> m_rows{};
    std::array<QLabel *, Rows> m_progress{};
};
