#pragma once

#include <ProgressFigures.h>
#include <THeaderClassForm.h>

#include <functional>

class Exam32Bank;
class QLabel;
class QTableWidget;
class RandomSource;
class QChartView;

// The rules of the exams that the figures are judged by, given by the program (the screen
// knows no exam): the classic exam's most wrong answers, today's form's pass mark and the
// draw of today's form from a bank (made once per bank, drawn many times).
struct ProgressRules
{
    int classicMaxWrong = 0;
    int exam32PassPoints = 0;
    std::function<Readiness::Draw(const Exam32Bank &)> exam32DrawOf;
};

// "Postępy": the learner's progress from the history of answers: mastery per topic (a table
// with the questions never seen, and a bar chart), the exams taken (a table and a line chart
// of the share of right answers over time) and the readiness for today's form with its basis,
// hidden below the minimum of answers. Back (the frame's button) returns to the learning menu.
class TPostepyForm : public THeaderClassForm
{
    Q_OBJECT

public:
    TPostepyForm(QWidget *parent, Station &station, const ProgressRules &rules);

    const ProgressFigures &Figures() const { return m_figures; }
    QLabel *ReadinessLabel() const { return m_readinessLabel; }
    QTableWidget *TopicTable() const { return m_topicTable; }
    QTableWidget *ExamTable() const { return m_examTable; }
    QChartView *TopicChart() const { return m_topicChart; }
    QChartView *ExamChart() const { return m_examChart; }

    // The readiness line as shown: the figure with its basis, or how many answers are missing.
    static QString ReadinessText(const ReadinessEstimate &readiness);

protected:
    void BackButtonClick() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    ProgressFigures m_figures;
    QLabel *m_readinessLabel;
    QTableWidget *m_topicTable;
    QTableWidget *m_examTable;
    QChartView *m_topicChart;
    QChartView *m_examChart;

    void ShowTopics();
    void ShowExams();
};
