#pragma once

#include <Category.h>

#include <QDateTime>
#include <QStringList>

#include <vector>

// A finished exam as the rest of the program keeps it: who took which set in which category,
// each question's number with its verdict, and when it ended.
struct ExamOutcome
{
    int userId = 0;
    Category category;
    int setNumber = 0;
    // For each position of the exam, from 1: the question number on that line of the set
    // (empty where the set has none) and whether it was answered right.
    QStringList questionNumbers;
    std::vector<bool> right;
    QDateTime finishedAt;

    int WrongCount() const;
    bool Passed() const;
};
