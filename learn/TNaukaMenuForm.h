#pragma once

#include <THeaderClassForm.h>

class FlatButton;
class LinkLabel;
class QLabel;

// The learning menu: what learning mode offers, START into the section menu, EGZAMIN into
// the exam, the end of the program, and two links: the handbooks (the advert window, in
// Polish only) and the description of the keys.
class TNaukaMenuForm : public THeaderClassForm
{
    Q_OBJECT

public:
    // START carries the category it opens (category B).
    static constexpr int StartTag = 2;

    TNaukaMenuForm(QWidget *parent, Station &station);

    FlatButton *StartButton() const { return m_startButton; }
    FlatButton *EgzaminButton() const { return m_egzaminButton; }
    LinkLabel *PodrecznikiLabel() const { return m_podrecznikiLabel; }
    LinkLabel *cxLabel1() const { return m_cxLabel1; }

    // START: the section menu of the category named by the button's tag.
    void NaukaWybierzKategorie();
    void EgzaminButtonClick();
    void PodrecznikiLabelClick();
    void cxLabel1Click();

protected:
    void BackButtonClick() override;

private:
    FlatButton *m_startButton;
    FlatButton *m_egzaminButton;
    LinkLabel *m_podrecznikiLabel;
    LinkLabel *m_cxLabel1;
};
