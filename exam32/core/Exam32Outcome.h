#pragma once

#include "Exam32Session.h"

#include <QChar>
#include <QDateTime>
#include <QString>

#include <vector>

// What became of one question of a finished exam.
struct Exam32OutcomeItem
{
    int position = 0; // 1 to 32, in the order shown
    int number = 0;   // the question's stable number in its bank
    QString source;   // the bank: "own32" or "catalogue"
    bool basic = true;
    QChar given; // 'T', 'N', 'A', 'B', 'C'; null when unanswered
    QChar right;
    bool correct = false;
    int points = 0; // what the question was worth
    int won = 0;    // points or 0
};

// A finished exam of today's form, in one value: every question's result, the sum, the
// verdict and the time. The store, the result sheet and a learner's history take it from
// here, so that no two of them score an exam differently.
struct Exam32Outcome
{
    std::vector<Exam32OutcomeItem> items;
    int total = 0;
    int maxPoints = 0; // 74 for a whole draw
    bool passed = false;
    Exam32End endedBy = Exam32End::NotYet;
    QDateTime startedAt;
    QDateTime finishedAt;
    int seconds = 0; // how long it took, whole seconds

    int Answered() const;
    int Correct() const;

    // Scores a session: a right answer wins the question's points, a wrong one or none 0;
    // passed with Exam32Rules::PassPoints or more.
    static Exam32Outcome Of(const Exam32Session &session);
    // "ukończony", "koniec czasu", "przerwany"
    static QString EndName(Exam32End end);
};
