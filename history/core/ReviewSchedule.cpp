#include "ReviewSchedule.h"

#include <QHash>

#include <algorithm>

namespace ReviewSchedule {

namespace {

struct Step
{
    bool right;
    QDate day;
};

Card Replay(const QuestionRef &ref, const std::vector<Step> &steps, const QDate &today)
{
    Card card{ref, 1, today};
    bool first = true;
    for (const Step &step : steps) {
        // A day after today comes from a clock set back since: it counts as today.
        const QDate day = step.day.isValid() && step.day <= today ? step.day : today;
        if (!step.right)
            card.box = 1;
        else if (!first && day >= card.due)
            card.box = std::min(card.box + 1, BoxCount);
        first = false;
        card.due = day.addDays(IntervalDays[card.box - 1]);
    }
    return card;
}

} // namespace

std::vector<Card> Cards(const std::vector<AnswerRecord> &answers, const QDate &today, const QString &source)
{
    QHash<QuestionRef, int> index;
    std::vector<QuestionRef> refs;
    std::vector<std::vector<Step>> steps;
    for (const AnswerRecord &answer : answers) {
        if (!source.isEmpty() && answer.source != source)
            continue;
        const QuestionRef ref{answer.source, answer.number};
        auto found = index.constFind(ref);
        int at = 0;
        if (found == index.constEnd()) {
            at = static_cast<int>(refs.size());
            index.insert(ref, at);
            refs.push_back(ref);
            steps.emplace_back();
        } else {
            at = *found;
        }
        steps[at].push_back({answer.right, answer.when.date()});
    }
    std::vector<Card> cards;
    cards.reserve(refs.size());
    for (size_t i = 0; i < refs.size(); ++i)
        cards.push_back(Replay(refs[i], steps[i], today));
    return cards;
}

std::vector<QuestionRef> DueToday(const std::vector<AnswerRecord> &answers, const QDate &today, const QString &source)
{
    std::vector<Card> cards = Cards(answers, today, source);
    cards.erase(std::remove_if(cards.begin(), cards.end(), [&](const Card &card) { return card.due > today; }),
                cards.end());
    std::stable_sort(cards.begin(), cards.end(), [](const Card &a, const Card &b) { return a.due < b.due; });
    std::vector<QuestionRef> due;
    for (const Card &card : cards)
        due.push_back(card.ref);
    return due;
}

} // namespace ReviewSchedule
