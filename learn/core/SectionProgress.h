#pragma once

#include <DataFolder.h>

#include <QString>

#include <functional>
#include <optional>

class StoreTable;

// How far a learner has got in each section: the question stored for the section's set file
// in the learner's progress rows (nauka), beside the number of questions the set file holds
// now. The section menu reads the stored questions from the current user's rows of the
// program's table; a school's tool may read them from the database in its own way.
class SectionProgress
{
public:
    // The question stored for a set file name (exact, case-sensitive, whole-value match), or
    // nothing when the learner has no row for it.
    using StoredQuestions = std::function<std::optional<int>(const QString &setFileName)>;

    SectionProgress(DataFolder folder, StoredQuestions stored);
    // nauka shows the current user's rows only; it is moved by the look-ups.
    SectionProgress(DataFolder folder, StoreTable &nauka);

    std::optional<int> StoredQuestion(const QString &setFileName) const { return m_stored(setFileName); }

    // "x / y": x the stored question (0 when none), y the set file's lines; "0 / 0" when no
    // file exists for the name. A stored number beyond the set is shown as stored.
    QString Text(const QString &setFileName) const;

private:
    DataFolder m_folder;
    StoredQuestions m_stored;
};
