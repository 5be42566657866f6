#pragma once

#include "THeaderClassForm.h"

class FlatButton;
class QLabel;

// The exam start screen: names the category, explains the rules of the exam and waits until
// the learner starts it. START begins an exam at once, NAUKA opens the learning menu,
// "ZAKOŃCZ PROGRAM" ends the program without a question. Above START it says how many
// questions, how long and the pass rule, as the exam settings give them.
class TEgzaminIntroForm : public THeaderClassForm
{
    Q_OBJECT

public:
    TEgzaminIntroForm(QWidget *parent, Station &station);

    FlatButton *StartButton() const { return m_startButton; }
    FlatButton *NaukaButton() const { return m_naukaButton; }
    QLabel *ZasadyLabel() const { return m_zasadyLabel; }

    void FormShow();
    void StartButtonClick();
    void NaukaButtonClick();
    void BackButtonClick() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_zasadyLabel;
    FlatButton *m_startButton;
    FlatButton *m_naukaButton;
};
