#pragma once

#include "THeaderClassForm.h"

class FlatButton;
class LinkLabel;
class QLabel;

// The main menu: explains the two parts of the program and leads into them, shows the
// exam keypad, links to the maker, offers the language choice and ends the program.
class TMenuForm : public THeaderClassForm
{
    Q_OBJECT

public:
    TMenuForm(QWidget *parent, Station &station);

    FlatButton *EgzaminButton() const { return m_cxButton1; }
    FlatButton *NaukaButton() const { return m_cxButton2; }
    LinkLabel *WwwLabel() const { return m_wwwLabel; }
    LinkLabel *WebLabel() const { return m_cxLabel1; }
    LinkLabel *EmailLabel() const { return m_emailLabel; }
    // The way into today's exam form (32 questions, 25 minutes).
    LinkLabel *Egzamin32Label() const { return m_egzamin32Label; }
    LinkLabel *LearnerLabel() const { return m_learnerLabel; }

    QString WebAddress() const;
    QString EmailAddress() const;

    void EgzaminButtonClick();
    void NaukaButtonClick();
    void WwwLabelClick();
    void cxLabel1Click();
    void EmailLabelClick();
    void Egzamin32LabelClick();
    // "Wybierz kursanta": the learner of this station for the rest of the run.
    void LearnerLabelClick();
    void SetLanguageBtn(int language);

protected:
    void BackButtonClick() override;

private:
    void AddLanguageChoice();

    LinkLabel *m_wwwLabel;
    LinkLabel *m_cxLabel1;
    LinkLabel *m_emailLabel;
    LinkLabel *m_egzamin32Label;
    LinkLabel *m_learnerLabel;
    FlatButton *m_cxButton1;
    FlatButton *m_cxButton2;
};
