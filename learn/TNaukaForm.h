#pragma once

#include <LearnSession.h>

#include <THeaderClassForm.h>

#include <HintMap.h>
#include <QuestionBank.h>

class FlatButton;
class FramedLabel;
class QuestionView;

// The learning screen: the questions of one section, one at a time, with picture, answers
// and legal basis. The learner marks answers, has them judged at once (a wrong verdict shows
// the right answers beside the marks before the move), may reveal the right ones or open the
// rule hints, and moves through the section; leaving towards the section
// menu or the exam stores the question on display as the learner's progress in the section.
// The pass itself (set, question, marks, verdict) is a LearnSession; this screen shows it.
class TNaukaForm : public THeaderClassForm
{
    Q_OBJECT

public:
    static constexpr int DesignedWidth = 788;
    static constexpr int DesignedHeight = 524;

    TNaukaForm(QWidget *parent, Station &station);

    // Loads the set file of the name ("Dane/Nauka/<name>") and shows the start question; a
    // missing file leaves the screen as it is, a start beyond the set shows nothing.
    void LoadZestaw(const QString &setName, int start);
    // A set of the learner's own ("Moje błędy", "Powtórki na dziś"): these question keys from
    // the first; the station's set name is empty, so that no place is stored for it.
    void LoadPytania(const QStringList &keys);
    // Shows question n of the loaded set (0 shows 1); nothing changes with no set or n
    // beyond it.
    void ShowPytanie(int n);
    // Colours answer k's letter and text and stores the mark.
    void SetOdp(int answer, bool marked);

    // The answers, for clicks, keys and the keypad alike.
    void _odp_1_Click() { ToggleAnswer(1); }
    void _odp_2_Click() { ToggleAnswer(2); }
    void _odp_3_Click() { ToggleAnswer(3); }

    void PoprawnaButtonClick();
    void SprawdzButtonClick();
    void NextButtonClick();
    void FirstButtonClick();
    void StartButtonClick();
    void PodpowiedzButtonClick();
    void EgzaminButtonClick();
    void ZakonczProgramButtonClick();
    void ReklamaLabelClick();
    // "Opis klawiatury": the keypad picture with what each key does here.
    void KlawiaturaLabelClick();

    // Stores the question on display (0 when none) as the learner's place in the set;
    // false when the store refused it.
    bool ZapiszPostep();
    // However the program ends, the learner resumes here next time.
    void KeepBeforeProgramEnd() override { ZapiszPostep(); }
    // Keeps the answer just judged in the learner's history, with the place in the set, in
    // one transaction.
    bool ZapiszOdpowiedz(bool right);

    const LearnSession &Session() const { return m_session; }
    QuestionView *View() const { return m_view; }
    FramedLabel *Podstawa() const { return m_podstawa; }
    FramedLabel *Info() const { return m_info; }
    FlatButton *FirstButton() const { return m_firstButton; }
    FlatButton *NextButton() const { return m_nextButton; }
    FlatButton *PoprawnaButton() const { return m_poprawnaButton; }
    FlatButton *PodpowiedzButton() const { return m_podpowiedzButton; }
    FlatButton *SprawdzButton() const { return m_sprawdzButton; }
    FlatButton *EgzaminButton() const { return m_egzaminButton; }
    FlatButton *StartButton() const { return m_startButton; }
    FlatButton *ZakonczProgramButton() const { return m_zakonczProgramButton; }
    FramedLabel *ReklamaLabel() const { return m_reklamaLabel; }
    FramedLabel *KlawiaturaLabel() const { return m_klawiaturaLabel; }

protected:
    // "Zmień dział": stores the progress and returns to the section menu.
    void BackButtonClick() override;

private:
    void ToggleAnswer(int answer);
    // The marks of the question on display, with the right answers beside them after a
    // wrong verdict.
    void PaintAnswers();
    void ShowVerdict(LearnVerdict verdict, bool keep = true);
    // The verdict a move shows first; false when it was wrong and the move must wait.
    bool JudgeBeforeMove();
    TQuestion CurrentQuestion() const;

    TQuestionBank m_bank;
    HintMap m_hintMap; // lent to the hint window while it is open
    LearnSession m_session;

    QuestionView *m_view;
    FramedLabel *m_podstawa;
    FramedLabel *m_info;
    FlatButton *m_firstButton;
    FlatButton *m_nextButton;
    FlatButton *m_poprawnaButton;
    FlatButton *m_podpowiedzButton;
    FlatButton *m_sprawdzButton;
    FlatButton *m_egzaminButton;
    FlatButton *m_startButton;
    FlatButton *m_zakonczProgramButton;
    FramedLabel *m_reklamaLabel;
    FramedLabel *m_klawiaturaLabel;
};
