#pragma once

#include <THeaderClassForm.h>

class FlatButton;
class LinkLabel;
class QLabel;

// The learning menu: what learning mode offers, START into the section menu, EGZAMIN into
// the exam, the end of the program, and two links: the handbooks (the advert window, in
// Polish only) and the description of the keys; beside them, the learner's "Moje błędy" and
// "Powtórki na dziś" from the history of answers.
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
    LinkLabel *BledyLabel() const { return m_bledyLabel; }
    LinkLabel *PowtorkiLabel() const { return m_powtorkiLabel; }
    LinkLabel *PostepyLabel() const { return m_postepyLabel; }

    // START: the section menu of the category named by the button's tag.
    void NaukaWybierzKategorie();
    void EgzaminButtonClick();
    void PodrecznikiLabelClick();
    void cxLabel1Click();
    // "Moje błędy" and "Powtórki na dziś": the learning screen on the learner's questions of
    // the classic bank from the history, or a message when there are none.
    void BledyLabelClick();
    void PowtorkiLabelClick();
    // "Postępy": the learner's progress screen.
    void PostepyLabelClick();

protected:
    void BackButtonClick() override;

private:
    FlatButton *m_startButton;
    FlatButton *m_egzaminButton;
    LinkLabel *m_podrecznikiLabel;
    LinkLabel *m_cxLabel1;
    LinkLabel *m_bledyLabel;
    LinkLabel *m_powtorkiLabel;
    LinkLabel *m_postepyLabel;

    void OpenHistorySet(const QStringList &keys, const QString &emptyMessage);
};
