#pragma once

#include <QHash>
#include <QString>

// A question wherever it was answered: its bank ("classic", "own32", "catalogue") and its
// number there. "SOURCE:NUMBER" is how the school's tools print it.
struct QuestionRef
{
    QString source;
    int number = 0;

    QString Text() const { return source + QLatin1Char(':') + QString::number(number); }
    bool operator==(const QuestionRef &other) const { return number == other.number && source == other.source; }
    bool operator!=(const QuestionRef &other) const { return !(*this == other); }
    bool operator<(const QuestionRef &other) const
    {
        return source != other.source ? source < other.source : number < other.number;
    }
};

inline size_t qHash(const QuestionRef &ref, size_t seed = 0)
{
    return qHashMulti(seed, ref.source, ref.number);
}
