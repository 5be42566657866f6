#pragma once

#include "THeaderClassForm.h"

#include <ExamClock.h>
#include <ExamSession.h>
#include <QuestionBank.h>

#include <QTimer>

#include <array>

class ExamEnd;
struct ExamOutcome;
class FlatButton;
class FramedLabel;
class QLabel;
class QuestionView;

// The exam screen: one drawn set answered against a countdown. The question with its picture
// and answers, a grid of question buttons, the clock, and the buttons to move, end, and after
// the end to reveal answers, start a new exam, learn or end the program. The exam itself
// (set, marks, grid states, judging) is an ExamSession, the countdown an ExamClock; the
// screen shows them and wires the buttons to them. At the end of the exam (SprawdzWyniki)
// the screen judges, paints and sounds; what becomes of the result is the exam core's
// ExamEnd.
class TEgzaminForm : public THeaderClassForm
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 788;
    static constexpr int ClientHeight = 524;
    static constexpr int TimerIntervalMs = 100;

    // Builds the screen and its own question bank of the station's language (FormCreate).
    TEgzaminForm(QWidget *parent, Station &station);
    ~TEgzaminForm() override;

    // The exam start: closes the screen it is run from, opens a new exam screen, gives it the
    // settings and a drawn set of the current category, shows question 1 and starts the
    // clock. The new screen, or none when the program has no exam screen.
    static TEgzaminForm *RozpocznijEgzamin(THeaderClassForm &from);

    // Set-up by the exam start.
    void SetSettings(int timeLimitSeconds, int questionCount);
    void SetSetNumber(int setNumber) { m_setNumber = setNumber; }
    // Loads the set file of the exam folder and shows the question at first; a missing
    // file leaves the set empty.
    void LoadZestaw(const QString &fileName, int first);
    void StartEgzamin();

    void ShowPytanie(int n);
    void SetOdp(int k, bool marked);
    void SetStan(int n, GridState state);
    GridState GetStan(int n) const;
    bool CzyPoprawna(int n) const;
    void SprawdzWyniki();

    // Handlers; each runs its action whether or not its button is shown or enabled.
    void _odp_1_Click() { AnswerClick(1); }
    void _odp_2_Click() { AnswerClick(2); }
    void _odp_3_Click() { AnswerClick(3); }
    void B_Click(int n);
    void B_MouseEnter(int n);
    void B_MouseLeave(int n);
    void PrevButtonClick();
    void NextButtonClick();
    void PoprawnaButtonClick();
    void BackButtonClick() override;
    void NowyEgzaminButtonClick();
    void NaukaButtonClick();
    void ZakonczProgramButtonClick();
    void ReklamaLabelClick();
    void ReklamaLabelMouseEnter();
    void ReklamaLabelMouseLeave();
    void TimerTimer();

    FlatButton *PrevButton() const { return m_prevButton; }
    FlatButton *NextButton() const { return m_nextButton; }
    FlatButton *PoprawnaButton() const { return m_poprawnaButton; }
    FlatButton *NowyEgzaminButton() const { return m_nowyEgzaminButton; }
    FlatButton *NaukaButton() const { return m_naukaButton; }
    FlatButton *ZakonczProgramButton() const { return m_zakonczProgramButton; }
    FramedLabel *GridButton(int n) const;
    FramedLabel *Czas() const { return m_czas; }
    QLabel *CzasLabel() const { return m_czasLabel; }
    FramedLabel *Info() const { return m_info; }
    FramedLabel *ReklamaLabel() const { return m_reklamaLabel; }
    // After the end: the number of wrong answers with the verdict and the pass rule, and
    // while the key is shown what its colours mean.
    QLabel *WynikLabel() const { return m_wynikLabel; }
    QLabel *KluczLabel() const { return m_kluczLabel; }
    QuestionView &View() const { return *m_view; }
    const ExamSession &Session() const { return m_session; }
    const QTimer &Timer() const { return m_timer; }
    int SetNumber() const { return m_setNumber; }
    // Whether a window of the screen holds the automatic end back.
    bool IsModal() const { return m_modalDepth > 0; }

private:
    void AnswerClick(int k);
    void PaintGridButton(int n);
    void PaintAnswers();
    void ShowFinishedButtons();
    void KeepResultSheet(ExamEnd &end, const ExamOutcome &outcome);

    TQuestionBank m_bank;
    ExamSession m_session;
    ExamClock m_clock;
    QTimer m_timer;
    int m_setNumber = 1;
    // Modal windows of the screen open now (the end question, the keypad picture); they
    // may stand inside one another.
    int m_modalDepth = 0;

    QuestionView *m_view;
    QLabel *m_czasLabel;
    FramedLabel *m_czas;
    FramedLabel *m_reklamaLabel;
    std::array<FramedLabel *, 36> m_grid{};
    FlatButton *m_prevButton;
    FramedLabel *m_info;
    FlatButton *m_nextButton;
    FlatButton *m_poprawnaButton;
    FlatButton *m_nowyEgzaminButton;
    FlatButton *m_naukaButton;
    FlatButton *m_zakonczProgramButton;
    QLabel *m_wynikLabel;
    QLabel *m_kluczLabel;
};
