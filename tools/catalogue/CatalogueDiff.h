#pragma once

#include "CatalogueQuestion.h"

#include <QString>
#include <QStringList>

#include <vector>

// What changed between two versions of the catalogue, question by question (by number), for a
// school moving to a new version: the learners' records follow the numbers.
namespace CatalogueDiff {

struct Change
{
    qint64 number = 0;
    QStringList fields; // "treść", "odpowiedzi", "poprawna odpowiedź", "media", "punkty", ...
};

struct Result
{
    std::vector<qint64> added;
    std::vector<qint64> removed;
    std::vector<Change> changed; // in number order
};

Result Compare(const std::vector<CatalogueQuestion> &older, const std::vector<CatalogueQuestion> &newer);

// One line for added, one for removed, then one line per changed question.
QString Text(const Result &result);

} // namespace CatalogueDiff
