#pragma once

#include <AnswerLog.h>

#include <functional>
#include <vector>

// What decides an exam's result, given by the exams themselves (the history knows no exam's
// rules): the classic exam is passed with at most classicMaxWrong wrong answers, today's form
// with exam32PassPoints points or more, each right answer worth the points of its question.
struct ExamMarks
{
    int classicMaxWrong = 0;
    int exam32PassPoints = 0;
    std::function<int(const QString &source, int number)> exam32Points;
};

// One exam the learner took, as its answers were kept.
struct PastExam
{
    AnswerTime when;
    QString form; // AnswerLog::Exam or AnswerLog::Exam32
    int questions = 0;
    int wrong = 0;
    int points = 0; // today's form only
    bool passed = false;
};

// The learner's exams, read back from the answers: an exam's answers are kept together, with
// its end time, so consecutive answers of an exam's form with the same time are one exam.
namespace ExamHistory {

std::vector<PastExam> Of(const std::vector<AnswerRecord> &answers, const ExamMarks &marks);

} // namespace ExamHistory
