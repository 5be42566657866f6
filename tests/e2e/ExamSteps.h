#pragma once

// Steps of an exam as a learner takes them on the real program, shared by the scenarios.
// Each step checks what the program shows with QVERIFY; after a call the caller stops when
// QTest::currentTestFailed().

#include "ExamSheet.h"
#include "ProgramDriver.h"

#include <QDateTime>
#include <QRect>

namespace E2e {

// Points of the screens' designs that the scenarios click.
namespace At {
inline const QPoint MenuEgzamin(210, 360);    // main menu: EGZAMIN
inline const QPoint MenuNauka(410, 360);      // main menu: NAUKA
inline const QPoint EndProgram(526, 427);     // "ZAKOŃCZ PROGRAM" of the menus and the exam start
inline const QPoint LearnMenuStart(310, 354); // learning menu: START (F8)
inline QPoint SectionRow(int n)
{
    return {297, 142 + 44 * (n - 1)};
}
// Learning screen
inline const QPoint LearnFirst(457, 145);      // Wstecz
inline const QPoint LearnNext(714, 145);       // Dalej
inline const QPoint LearnPoprawna(457, 190);   // Poprawna
inline const QPoint LearnHint(586, 190);       // Wskazówka
inline const QPoint LearnSprawdz(714, 190);    // Sprawdź
inline const QPoint LearnBack(714, 230);       // Zmień dział
inline const QPoint LearnEndProgram(464, 276); // Zakończ program
inline QPoint Answer(int k)
{
    return {420, 384 + 53 * (k - 1)};
}
// Hint window
inline const QPoint HintClose(528, 427); // Zamknij
inline const QRect HintView(28, 71, 572, 330);
} // namespace At

// The main menu's EGZAMIN: the exam start screen.
void OpenExamStart(const Program &program);

// From question 1 of a running exam: marks each question by keys, moving on by F2.
void AnswerByKeys(const Program &program, const Marks &marks);

// The same with the keypad: bytes 3 to 5 mark, byte 2 moves on; from the question at position
// from (from 0), which is on display.
void AnswerByKeypad(const Program &program, const Keypad &keypad, const Marks &marks, int from = 0);

// The exam's end question, answered TAK with the mouse.
void EndExamWithYes(const Program &program);

// Waits until the exam screen shows the finished exam ("Sprawdzanie wyników egzaminu") with
// no message over it; what was shown last is left in shown.
void WaitForFinishedExam(const Program &program, Shown *shown);

// From the finished exam: F3 to the main menu, whose end button ends the program cleanly.
void EndProgramFromFinishedExam(Program &program);

// The messages of the end with the export: the diskette, the failed diskette when it must
// fail, and the count of wrong answers; each answered OK with the mouse. Returns the count.
int AnswerExportMessages(const Program &program, bool diskFails);

// The one .weo file in a folder (empty when there is none or more than one).
QString OnlyResultFile(const QString &folder);

// A result file's name: the user, the time of the export between two moments, 0 to 98.
void CheckResultFileName(const QString &name, const QDateTime &from, const QDateTime &to);

// The verdicts the marks imply on a delivered set.
Verdicts VerdictsOfStoredSet(const ProgramFolder &folder, int set, const Marks &marks);
// The set that user 1's exam drew, as the egzamin row of the folder's baza.db keeps it, and
// the verdicts the marks imply on it.
Verdicts VerdictsOfDrawnSet(const ProgramFolder &folder, const Marks &marks);

// The one result file in the export folder: named for an export between two moments, and
// byte for byte the sheet that the delivered template, the learner, the day and the verdicts
// make.
void CheckExportedSheet(const ProgramFolder &folder, const QString &exportFolder, const Learner &learner,
                        const QDateTime &started, const QDateTime &ended, const Verdicts &verdicts);

// The print preview of the result sheet, on display while the exam screen is not the current
// screen (no key or keypad byte reaches it).
void WaitForPreview(const Program &program);
// Prints from the preview: its Print button, then in the print dialog the printer chosen by
// typing its first letter, and Print.
void PrintFromPreview(const Program &program, const QString &printer);
// The preview's Close (Alt+C).
void ClosePreview(const Program &program);

// A program folder whose exams always draw the same set: only B_1.txt is left, with the
// questions of the delivered set given.
void KeepOneSet(const ProgramFolder &folder, int delivered);

} // namespace E2e
