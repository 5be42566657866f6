#include "Readiness.h"

#include <Clock.h>

#include <QHash>

#include <cmath>

namespace Readiness {

namespace {

double RecentShare(const std::vector<bool> &verdicts)
{
    const size_t from = verdicts.size() > RecentAnswers ? verdicts.size() - RecentAnswers : 0;
    int right = 0;
    for (size_t i = from; i < verdicts.size(); ++i)
        right += verdicts[i] ? 1 : 0;
    return double(right) / double(verdicts.size() - from);
}

} // namespace

double PassChance(const std::vector<std::pair<int, double>> &pointsAndChances, int passPoints)
{
    // chance[s]: the chance of exactly s points so far.
    int total = 0;
    for (const auto &[points, chance] : pointsAndChances)
        total += std::max(points, 0);
    std::vector<double> chance(static_cast<size_t>(total) + 1, 0.0);
    chance[0] = 1.0;
    int reached = 0;
    for (const auto &[points, right] : pointsAndChances) {
        const int worth = std::max(points, 0);
        for (int s = reached; s >= 0; --s) {
            const double here = chance[s];
            chance[s] = here * (1.0 - right);
            chance[s + worth] += here * right;
        }
        reached += worth;
    }
    double pass = 0.0;
    for (int s = std::max(passPoints, 0); s <= total; ++s)
        pass += chance[s];
    return std::min(pass, 1.0);
}

ReadinessEstimate Estimate(const AnswerHistory &history, const QString &source, const Draw &draw, int passPoints,
                           RandomSource &random, int draws)
{
    ReadinessEstimate estimate;
    estimate.basis = history.AnswerCount(source);
    if (estimate.basis < MinimumAnswers || draws <= 0)
        return estimate;

    QHash<int, double> known;
    double sum = 0.0;
    for (const AnswerHistory::Question &question : history.Questions()) {
        if (question.ref.source != source)
            continue;
        const double share = RecentShare(question.verdicts);
        known.insert(question.ref.number, share);
        sum += share;
    }
    const double unseen = known.isEmpty() ? 0.0 : sum / known.size();

    double total = 0.0;
    double squares = 0.0;
    int made = 0;
    std::vector<std::pair<int, double>> places;
    for (int i = 0; i < draws; ++i) {
        const std::vector<Place> drawn = draw(random);
        if (drawn.empty())
            continue;
        places.clear();
        for (const Place &place : drawn)
            places.emplace_back(place.points, known.value(place.number, unseen));
        const double pass = PassChance(places, passPoints);
        total += pass;
        squares += pass * pass;
        ++made;
    }
    if (made == 0)
        return estimate;
    estimate.shown = true;
    estimate.chance = total / made;
    const double variance = std::max(0.0, squares / made - estimate.chance * estimate.chance);
    estimate.standardError = std::sqrt(variance / made);
    return estimate;
}

} // namespace Readiness
