#pragma once

#include "LearnerFigures.h"
#include "Learners.h"

#include <QByteArray>
#include <QVector>

// The class's progress for an instructor as CSV (UTF-8, comma-separated, a heading row):
// one row per learner with the answers given, "Moje błędy", the repetitions due today, the
// readiness (empty when hidden, with its basis) and the mastery of each topic in percent.
namespace ClassProgress {

struct Row
{
    Learner learner;
    LearnerFigures figures;
};

QByteArray Csv(const QVector<Row> &rows);

} // namespace ClassProgress
