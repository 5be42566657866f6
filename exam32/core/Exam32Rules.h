#pragma once

#include <QtGlobal>

#include <array>

// The public rules of today's state theory exam (category B), in one place.
namespace Exam32Rules {

constexpr int BasicCount = 20;      // "PODSTAWOWY", answered TAK or NIE
constexpr int SpecialistCount = 12; // "SPECJALISTYCZNY", one right answer among A, B, C
constexpr int QuestionCount = BasicCount + SpecialistCount;

// How many questions of each weight a draw holds: index 0 is 3 points, 1 is 2, 2 is 1.
constexpr std::array<int, 3> Weights{3, 2, 1};
constexpr std::array<int, 3> BasicPerWeight{10, 6, 4};
constexpr std::array<int, 3> SpecialistPerWeight{6, 4, 2};

static_assert(BasicPerWeight[0] + BasicPerWeight[1] + BasicPerWeight[2] == BasicCount);
static_assert(SpecialistPerWeight[0] + SpecialistPerWeight[1] + SpecialistPerWeight[2] == SpecialistCount);

constexpr int MaxPoints = 74;
constexpr int PassPoints = 68;

// The timed phases, in milliseconds.
constexpr qint64 ReadingMs = 20 * 1000;    // a basic question: reading and looking at its picture
constexpr qint64 AnsweringMs = 15 * 1000;  // a basic question: answering after the reading or the film
constexpr qint64 SpecialistMs = 50 * 1000; // a specialist question: reading and answering
// A film that never reports its end (a player stuck on a broken file) still gives way to the
// answering after this long; the catalogue's films last well under it.
constexpr qint64 FilmCapMs = 60 * 1000;
constexpr qint64 ExamMs = 25 * 60 * 1000; // the whole exam

} // namespace Exam32Rules
