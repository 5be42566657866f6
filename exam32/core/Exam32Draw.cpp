#include "Exam32Draw.h"

#include "Clock.h"
#include "Exam32Rules.h"

#include <QStringList>

#include <array>
#include <utility>

namespace {

using Pool = std::vector<const Exam32Question *>;

// Takes one question at random out of the pool.
const Exam32Question *takeAtRandom(Pool &pool, RandomSource &random)
{
    const int at = random.Below(int(pool.size()));
    const Exam32Question *taken = pool[std::size_t(at)];
    pool[std::size_t(at)] = pool.back();
    pool.pop_back();
    return taken;
}

// The weights to borrow from when weight index w runs short, nearest first; a tie goes to
// the heavier weight.
constexpr std::array<std::array<int, 2>, 3> kNearest{{{1, 2}, {0, 2}, {1, 0}}};

// Draws one kind: need[w] questions of Weights[w] points, from questions of the kind and
// category (at least the sum of need).
std::vector<Exam32DrawnQuestion> drawKind(const std::vector<const Exam32Question *> &questions,
                                          const std::array<int, 3> &need, const QString &source, RandomSource &random)
{
    std::array<Pool, 3> byWeight;
    Pool withoutPoints;
    for (const Exam32Question *q : questions) {
        if (q->points == 0)
            withoutPoints.push_back(q);
        else
            byWeight[std::size_t(3 - q->points)].push_back(q);
    }

    std::array<std::vector<const Exam32Question *>, 3> places;
    std::array<int, 3> missing{};
    for (std::size_t w = 0; w < 3; ++w) {
        while (int(places[w].size()) < need[w] && !byWeight[w].empty())
            places[w].push_back(takeAtRandom(byWeight[w], random));
        missing[w] = need[w] - int(places[w].size());
    }
    // Questions without points fill the heaviest places first, in the order drawn: a bank
    // without points gets its points by the position in the draw.
    for (std::size_t w = 0; w < 3; ++w) {
        for (; missing[w] > 0 && !withoutPoints.empty(); --missing[w])
            places[w].push_back(takeAtRandom(withoutPoints, random));
    }
    for (std::size_t w = 0; w < 3; ++w) {
        for (const int from : kNearest[w]) {
            for (; missing[w] > 0 && !byWeight[std::size_t(from)].empty(); --missing[w])
                places[w].push_back(takeAtRandom(byWeight[std::size_t(from)], random));
        }
    }

    // The order of the exam: a random one, so that the points do not come in blocks.
    std::vector<Exam32DrawnQuestion> drawn;
    std::vector<std::pair<const Exam32Question *, int>> left;
    for (std::size_t w = 0; w < 3; ++w) {
        for (const Exam32Question *q : places[w])
            left.emplace_back(q, Exam32Rules::Weights[w]);
    }
    while (!left.empty()) {
        const std::size_t at = std::size_t(random.Below(int(left.size())));
        drawn.push_back(Exam32DrawnQuestion{*left[at].first, left[at].second, source});
        left[at] = left.back();
        left.pop_back();
    }
    return drawn;
}

} // namespace

namespace Exam32Draw {

Exam32DrawnSet Draw(const Exam32Bank &bank, const QString &category, RandomSource &random)
{
    return Draw(bank.Questions(), bank.Source(), category, random);
}

Exam32DrawnSet Draw(const std::vector<Exam32Question> &questions, const QString &source, const QString &category,
                    RandomSource &random)
{
    std::vector<const Exam32Question *> basic;
    std::vector<const Exam32Question *> specialist;
    for (const Exam32Question &q : questions) {
        if (q.InCategory(category))
            (q.IsBasic() ? basic : specialist).push_back(&q);
    }

    Exam32DrawnSet set;
    QStringList shortages;
    if (int(basic.size()) < Exam32Rules::BasicCount)
        shortages.append(
            QStringLiteral("%1 pytań podstawowych (potrzeba %2)").arg(basic.size()).arg(Exam32Rules::BasicCount));
    if (int(specialist.size()) < Exam32Rules::SpecialistCount)
        shortages.append(QStringLiteral("%1 pytań specjalistycznych (potrzeba %2)")
                             .arg(specialist.size())
                             .arg(Exam32Rules::SpecialistCount));
    if (!shortages.isEmpty()) {
        set.refusal = QStringLiteral("Nie można rozpocząć egzaminu: bank pytań kategorii %1 ma tylko %2.")
                          .arg(category, shortages.join(QStringLiteral(" i ")));
        return set;
    }
    set.questions = drawKind(basic, Exam32Rules::BasicPerWeight, source, random);
    std::vector<Exam32DrawnQuestion> second = drawKind(specialist, Exam32Rules::SpecialistPerWeight, source, random);
    set.questions.insert(set.questions.end(), std::make_move_iterator(second.begin()),
                         std::make_move_iterator(second.end()));
    return set;
}

} // namespace Exam32Draw
