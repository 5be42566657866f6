#pragma once

#include <QString>
#include <QVector>

class SchoolDatabase;

// A learner's progress in the learning sections of category B, row by row as the section
// menu shows it: the sections of "Dane/Nauka/Działy.ini" (at most the menu's 12 rows), each
// "x / y" with x the question stored in the learner's nauka row for the section's set file
// (0 without one) and y the lines of that set file ("0 / 0" when there is no file).
struct SectionRow
{
    int number = 0;
    QString caption;
    QString progress;
};

namespace LearnerProgress {

// Throws AdminFailure when the section list cannot be read.
QVector<SectionRow> Of(SchoolDatabase &db, int userId, const QString &programFolder);

} // namespace LearnerProgress
