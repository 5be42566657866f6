#pragma once

#include "DataFolder.h"

#include <QString>

#include <vector>

class RandomSource;

// Exam settings of a category ("Dane/Egzamin/Info.ini") and the draw of a question set
// file ("Dane/Egzamin/<code>_<n>.txt").

struct TExamSettings
{
    int TimeLimitSeconds = 25 * 60; // Czas (minutes) * 60, held within the range of int
    int QuestionCount = 18;         // Pytań
};

struct TDrawnSet
{
    int SetNumber = 1;
    QString FileName; // "<code>_<n>.txt", relative to the exam folder
};

// The exam folder of one category as the exam reads it; the exam screen, vialto-content draw
// and the content checker all read it here.
class ExamSets
{
public:
    // The draw counts set numbers of one or two digits: <code>_1 to <code>_99.
    static constexpr int LargestSetNumber = 99;

    // A file of the exam folder named "<code>_<number>.txt" (any letter case).
    struct NumberedFile
    {
        QString name;
        qint64 number = 0; // at most LargestSetNumber + 1 for a longer number
    };

    // categoryCode: the code of the category (Category::Code()), "B".
    ExamSets(const QString &programFolder, QString categoryCode);

    // Czas and Pytań of the section named by the category code. A missing file, section or
    // key, or a value that is not a number, gives the default of that key.
    TExamSettings Settings() const;

    // The number of set files that a draw chooses from: entries of the exam folder matching
    // "<code>_*.txt" (any letter case, any kind of entry) whose name contains, with exact
    // letter case, "<code>_" followed by one or two digits and ".txt".
    int Count() const;

    // Draws a set uniformly among the counted ones: set number r + 1 for r in 0..count-1
    // (1 when there is none). Whether the named file exists is checked where it is loaded.
    TDrawnSet Draw(RandomSource &random) const;

    // "<code>_<n>.txt", and its path in the exam folder.
    QString FileName(int setNumber) const;
    QString FilePath(int setNumber) const;

    // The numbered files of the folder that no draw names, in the order of their names: a
    // draw names "<code>_<n>.txt" for n from 1 to Count(), with exact letter case and no
    // leading zero, so "B_100.txt", "B_05.txt", "b_3.txt" or a set beyond a gap is never read.
    std::vector<NumberedFile> NeverDrawn() const;

private:
    DataFolder m_folder;
    QString m_code;
};

// The exam screen's names for the same reading.
TExamSettings CzytajUstawienia(const QString &programFolder, const QString &code);
int CountSetFiles(const QString &programFolder, const QString &code);
TDrawnSet LosujZestaw(const QString &programFolder, const QString &code, RandomSource &random);
