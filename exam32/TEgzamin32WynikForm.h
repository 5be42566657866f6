#pragma once

#include "THeaderClassForm.h"

#include <Exam32Bank.h>
#include <Exam32Draw.h>
#include <Exam32Outcome.h>

#include <array>
#include <memory>

class Exam32MediaView;
class FlatButton;
class FramedLabel;
class QLabel;
class QTextEdit;

// The result of an exam of today's form: the points, the verdict, and the review of all 32
// questions, one at a time: its media (a film replayable), its text and answers in the
// language of the exam, the answer given and the right one, the points won of those it was
// worth and the legal basis where the bank has one. A row of 32 boxes shows at a glance
// which were right (green), wrong (red) or unanswered (grey) and chooses the one reviewed.
class TEgzamin32WynikForm : public THeaderClassForm
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 940;
    static constexpr int ClientHeight = 690;

    TEgzamin32WynikForm(QWidget *parent, Station &station);

    // Set-up by the exam screen: the outcome, the questions in their order, their bank (for
    // the media) and the language of the exam.
    void ShowResult(const Exam32Outcome &outcome, const std::vector<Exam32DrawnQuestion> &questions,
                    std::shared_ptr<const Exam32Bank> bank, const QString &language);

    // Shows question index (0 to 31) in the review.
    void ShowItem(int index);
    void PrevClick();
    void NextClick();
    void ReplayClick();
    void NewExamClick();
    void BackButtonClick() override;

    int ShownItem() const { return m_shown; }
    const Exam32Outcome &Outcome() const { return m_outcome; }
    QLabel *SummaryLabel() const { return m_summary; }
    FramedLabel *VerdictLabel() const { return m_verdict; }
    QTextEdit *Details() const { return m_details; }
    FramedLabel *Box(int index) const { return m_boxes.at(std::size_t(index)); }
    FlatButton *ReplayButton() const { return m_replayButton; }
    Exam32MediaView &Media() const { return *m_media; }

private:
    void PaintBox(int index);

    Exam32Outcome m_outcome;
    std::vector<Exam32DrawnQuestion> m_questions;
    std::shared_ptr<const Exam32Bank> m_bank;
    QString m_language;
    int m_shown = -1;

    QLabel *m_summary;
    FramedLabel *m_verdict;
    QLabel *m_counts;
    std::array<FramedLabel *, 32> m_boxes{};
    Exam32MediaView *m_media;
    QTextEdit *m_details;
    FlatButton *m_prevButton;
    FlatButton *m_nextButton;
    FlatButton *m_replayButton;
    FlatButton *m_newExamButton;
};
