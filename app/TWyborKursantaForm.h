#pragma once

#include <LearnerChoice.h>

#include <QDialog>

#include <optional>

class MainDB;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Wybierz kursanta": the school's visible learners by name, from which the learner at the
// keyboard chooses themself, confirming with their PIN when the school has set one
// (vialto-admin learners edit ID --pin). A wrong PIN is said in the window and chooses no one.
class TWyborKursantaForm : public QDialog
{
    Q_OBJECT

public:
    TWyborKursantaForm(MainDB &db, int currentUserId, QWidget *parent = nullptr);

    // The learner chosen, once the window has been accepted.
    const std::optional<ChoosableLearner> &Chosen() const { return m_chosen; }

    QListWidget *LearnerList() const { return m_list; }
    QLineEdit *PinEdit() const { return m_pin; }
    QLabel *ProblemLabel() const { return m_problem; }
    QPushButton *ChooseButton() const { return m_choose; }

    // WYBIERZ: the PIN checked, the window accepted or the problem shown.
    void ChooseClick();

private:
    void SelectionChanged();
    const ChoosableLearner *Selected() const;

    MainDB &m_db;
    QVector<ChoosableLearner> m_learners;
    std::optional<ChoosableLearner> m_chosen;
    QListWidget *m_list;
    QLabel *m_pinLabel;
    QLineEdit *m_pin;
    QLabel *m_problem;
    QPushButton *m_choose;
};
