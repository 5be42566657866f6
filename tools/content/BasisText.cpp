#include "BasisText.h"

#include "QuestionBank.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// Letters enough to tell Polish words apart across their endings: "zakręt", "zakrętem" and
// "zakręty" share "zakrę".
constexpr int kStemLength = 5;

const QRegularExpression::PatternOptions kWords =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

// The citation itself: an act's or a regulation's title ("ustawy o kierujących pojazdami",
// up to a dash or the next part), the units cited ("art. 51 ust. 1 i 2", "§ 108 ust. 3") and
// sign codes ("A-7", "B-33-40", "T-6a"). They are how the basis must name the law, not a
// repeat of an answer.
QString withoutCitation(QString basis)
{
    static const QRegularExpression title(
        QStringLiteral("\\b(?:ustaw\\w*|rozporządzeni\\w*|kodeks\\w*)\\s+(?:o|w\\s+sprawie)\\s+[^;–]*"), kWords);
    static const QRegularExpression unit(
        QStringLiteral("(?:\\bart\\.|\\bust\\.|\\bpkt|§|\\blit\\.|\\bpoz\\.|\\bnr)\\s*\\d+\\w*"
                       "(?:\\s*(?:,|\\bi\\b|\\boraz\\b|–|-)\\s*\\d+\\w*)*"),
        kWords);
    static const QRegularExpression signCode(QStringLiteral("\\b[A-Z]{1,2}-\\d+[a-z]?(?:-\\d+)?\\b"));
    basis.replace(title, QStringLiteral(" "));
    basis.replace(unit, QStringLiteral(" "));
    basis.replace(signCode, QStringLiteral(" "));
    return basis;
}

// The words of a text of three letters or more (no numbers), each cut to its stem.
QStringList stems(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("\\w{3,}"), kWords);
    QStringList result;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString w = it.next().captured().toLower();
        bool digits = true;
        for (const QChar c : w)
            digits = digits && c.isDigit();
        if (!digits)
            result.append(w.left(kStemLength));
    }
    return result;
}

QSet<QString> pairs(const QStringList &stems)
{
    QSet<QString> result;
    for (int i = 0; i + 1 < stems.size(); ++i)
        result.insert(stems.at(i) + QLatin1Char(' ') + stems.at(i + 1));
    return result;
}

// Numbers as written in Polish texts; a decimal point and a decimal comma mean the same.
QSet<QString> numbersIn(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("\\d+(?:[.,]\\d+)?"));
    QSet<QString> numbers;
    for (auto it = number.globalMatch(text); it.hasNext();)
        numbers.insert(it.next().captured().replace(QLatin1Char('.'), QLatin1Char(',')));
    return numbers;
}

} // namespace

namespace BasisText {

std::optional<QString> Revealed(const QString &basis, const TQuestion &question)
{
    const QString said = withoutCitation(basis);
    const QStringList saidStems = stems(said);
    const QSet<QString> saidWords(saidStems.cbegin(), saidStems.cend());
    const QSet<QString> saidPairs = pairs(saidStems);
    const QSet<QString> saidNumbers = numbersIn(said);

    const QStringList questionStems = stems(question.Q);
    const QSet<QString> questionWords(questionStems.cbegin(), questionStems.cend());
    const QSet<QString> questionPairs = pairs(questionStems);
    const QSet<QString> questionNumbers = numbersIn(question.Q);

    const QString answers[] = {question.A1, question.A2, question.A3};
    for (int i = 0; i < 3; ++i) {
        const QStringList answerStems = stems(answers[i]);
        const QSet<QString> repeated = pairs(answerStems).intersect(saidPairs).subtract(questionPairs);
        const bool oneWordRepeated = answerStems.size() == 1 && saidWords.contains(answerStems.first())
            && !questionWords.contains(answerStems.first());
        if (!repeated.isEmpty() || oneWordRepeated)
            return QStringLiteral("answer %1").arg(i + 1);
        for (const QString &number : numbersIn(answers[i])) {
            if (saidNumbers.contains(number) && !questionNumbers.contains(number))
                return QStringLiteral("answer %1 (number %2)").arg(i + 1).arg(number);
        }
    }
    return std::nullopt;
}

} // namespace BasisText
