#pragma once

// What a finished exam must leave behind, worked out by the test on its own: the questions of
// the drawn set, their keys as the built-in bank holds them (vialto-content question), the
// verdicts the learner's marks imply, and the result sheet byte for byte (Windows-1250,
// CR LF) from the delivered template.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>

namespace E2e {

class Program;

// The learner of the tests: the personal data as stored (UTF-8 in the database) and as the
// sheet's boxes must show it (Windows-1250 bytes, one entry a box, "&" as an entity).
struct Learner
{
    QString nazwisko, imie, pesel, rejestr;
    QList<QByteArray> nazwiskoBoxes, imieBoxes, peselBoxes, rejestrBoxes;

    static Learner Polish();
    // The statement and its values that give user 1 this data.
    static QString Update();
    QVariantList Values() const { return {nazwisko, imie, pesel, rejestr}; }
};

// The marks a test gives the questions of an exam, as the letters of the marked answers
// ("ab": A and B; "": none).
using Marks = QStringList;

// The right answers of a question of the built-in bank, A to C.
std::array<bool, 3> QuestionKey(int number);
bool IsRight(int number, const QString &marks);

// The lines of a set file of a program folder (question numbers).
QList<int> SetQuestions(const QByteArray &setFile);

struct Verdicts
{
    QList<int> numbers;
    QList<bool> right;
    int Wrong() const { return int(right.count(false)); }
};
Verdicts Judge(const QList<int> &numbers, const Marks &marks);

// The sheet the program must print, store and export.
QByteArray ExpectedSheet(const QByteArray &templateFile, const Learner &learner, const QDate &date,
                         const Verdicts &verdicts);

// Marks that answer the questions right except at the given positions (from 0), where one
// answer too many or too few is marked.
Marks MarksWithWrong(const QList<int> &numbers, const QList<int> &wrongPositions);

// The keys that mark the answers of one question (xdotool key names: "a", "b", "c"; the
// function keys F5-F7 for every other question, so that both roads are taken).
QStringList AnswerKeys(const QString &marks, int position);
// The keypad bytes that mark them (3 to 5).
QByteArray AnswerBytes(const QString &marks);

// Windows-1250 text read as Unicode (iconv, not the program's own code page).
QString FromCp1250(const QByteArray &bytes);

// The difference of two sheets, for a failure message: the first differing line of each.
QString FirstDifference(const QByteArray &actual, const QByteArray &expected);

} // namespace E2e
