#include "ExamHistory.h"

namespace ExamHistory {

namespace {

bool IsExam(const QString &form)
{
    return form == QLatin1String(AnswerLog::Exam) || form == QLatin1String(AnswerLog::Exam32);
}

void Judge(PastExam &exam, const ExamMarks &marks)
{
    exam.passed = exam.form == QLatin1String(AnswerLog::Exam32) ? exam.points >= marks.exam32PassPoints
                                                                : exam.wrong <= marks.classicMaxWrong;
}

} // namespace

std::vector<PastExam> Of(const std::vector<AnswerRecord> &answers, const ExamMarks &marks)
{
    std::vector<PastExam> exams;
    bool open = false; // whether the last answer belonged to the last exam
    for (const AnswerRecord &answer : answers) {
        if (!IsExam(answer.form)) {
            open = false;
            continue;
        }
        if (!open || exams.back().form != answer.form || exams.back().when != answer.when) {
            exams.push_back({answer.when, answer.form, 0, 0, 0, false});
            open = true;
        }
        PastExam &exam = exams.back();
        ++exam.questions;
        if (!answer.right)
            ++exam.wrong;
        else if (answer.form == QLatin1String(AnswerLog::Exam32) && marks.exam32Points)
            exam.points += marks.exam32Points(answer.source, answer.number);
    }
    for (PastExam &exam : exams)
        Judge(exam, marks);
    return exams;
}

} // namespace ExamHistory
