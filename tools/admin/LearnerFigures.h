#pragma once

#include <AnswerHistory.h>
#include <Readiness.h>
#include <TopicMastery.h>

#include <QDate>
#include <QString>

#include <vector>

class SchoolDatabase;

// What a school sees of one learner's history: mastery per topic (the classic bank's
// sections and the two kinds of today's form), "Moje błędy", the repetitions due today and
// the readiness for today's form, all from the learner's answers as the program keeps them.
struct LearnerFigures
{
    std::vector<TopicMastery> topics;
    std::vector<QuestionRef> mistakes;
    int dueToday = 0;
    int answers = 0;
    ReadinessEstimate readiness;

    // "87%" or "—" when hidden.
    QString ReadinessText() const;
    // The readiness with its basis as the school reads it.
    QString ReadinessLine() const;
};

// Reads what the figures of learners rest on once (the program folder's sections and the
// installed bank of today's form) and computes them for each learner asked for.
class LearnerFiguresSource
{
public:
    // Throws AdminFailure when the database refuses.
    LearnerFiguresSource(SchoolDatabase &db, const QString &programFolder, QDate today);
    ~LearnerFiguresSource();

    LearnerFigures Of(int userId);

private:
    struct Data;
    SchoolDatabase &m_db;
    QDate m_today;
    std::unique_ptr<Data> m_data;
};
