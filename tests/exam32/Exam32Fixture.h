#pragma once

#include "Exam32Draw.h"

#include <array>
#include <vector>

// Small banks and drawn sets for the tests of today's exam form.
namespace Exam32Fixture {

inline Exam32Question Basic(int number, int points = 0, QString media = {}, QChar answer = 'T')
{
    Exam32Question q;
    q.number = number;
    q.kind = Exam32Question::Kind::Basic;
    q.text = QStringLiteral("Pytanie %1?").arg(number);
    q.answer = answer;
    q.points = points;
    q.media = std::move(media);
    return q;
}

inline Exam32Question Specialist(int number, int points = 0, QString media = {}, QChar answer = 'B')
{
    Exam32Question q = Basic(number, points, std::move(media), answer);
    q.kind = Exam32Question::Kind::Specialist;
    q.a = QStringLiteral("pierwsza");
    q.b = QStringLiteral("druga");
    q.c = QStringLiteral("trzecia");
    return q;
}

// Questions of one kind: counts[w] of 3, 2 and 1 points, then `none` without points,
// numbered from first.
inline std::vector<Exam32Question> Kind(bool basic, int first, std::array<int, 3> counts, int none = 0)
{
    std::vector<Exam32Question> questions;
    int number = first;
    for (int w = 0; w < 3; ++w) {
        for (int i = 0; i < counts[std::size_t(w)]; ++i)
            questions.push_back(basic ? Basic(number++, 3 - w) : Specialist(number++, 3 - w));
    }
    for (int i = 0; i < none; ++i)
        questions.push_back(basic ? Basic(number++) : Specialist(number++));
    return questions;
}

inline void Append(std::vector<Exam32Question> &to, const std::vector<Exam32Question> &more)
{
    to.insert(to.end(), more.begin(), more.end());
}

inline Exam32DrawnQuestion Drawn(Exam32Question question, int points)
{
    return Exam32DrawnQuestion{std::move(question), points, QStringLiteral("own32")};
}

// A whole exam in the form's distribution: 20 basic questions (answer T; the first ten worth
// 3 points, six 2, four 1), then 12 specialist ones (answer B; six 3, four 2, two 1); media
// as given for each kind.
inline std::vector<Exam32DrawnQuestion> WholeExam(const QString &basicMedia = {}, const QString &specialistMedia = {})
{
    std::vector<Exam32DrawnQuestion> exam;
    for (int i = 0; i < 20; ++i)
        exam.push_back(Drawn(Basic(i + 1, 0, basicMedia), i < 10 ? 3 : i < 16 ? 2 : 1));
    for (int i = 0; i < 12; ++i)
        exam.push_back(Drawn(Specialist(101 + i, 0, specialistMedia), i < 6 ? 3 : i < 10 ? 2 : 1));
    return exam;
}

} // namespace Exam32Fixture
