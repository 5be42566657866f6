#pragma once

#include "Exam32Outcome.h"

#include <SheetText.h>

#include <QDate>
#include <QString>

// The result sheet of today's exam form: the template "Dane/Wydruki/B32.html" (Windows-1250,
// decoded) with the exam's own markers replaced from its outcome. A marker is an HTML comment,
// so one left unreplaced stays invisible:
//   "<!-- Qn? -->&nbsp;" for the question at place n (1 to 32):
//       QnN its number, QnR its kind ("P" basic, "S" specialist), QnO the answer given
//       ("TAK", "NIE", "A", "B", "C" or "&mdash;" for none), QnW the right one, QnP the points
//       won of those it was worth ("3 / 3", "0 / 2")
//   "<!-- SUMA -->", "<!-- MAKS -->"  the points won and the largest number of points
//   "<!-- CZAS -->"                   how long the exam took, "mm:ss"
//   "<!-- WNP -->" / "<!-- WNN -->"   the category name where passed / failed; the other
//                                     stays an invisible comment
// The learner's personal data and the date use the boxes of the other result sheets ("R1",
// "D1", "P1", "N1", "I1", "K1"), filled by the one filler of those boxes
// (SheetText::WpiszOsobe).
namespace Exam32ResultSheet {

// "TAK", "NIE", "A", "B", "C"; "&mdash;" for no answer.
QString AnswerText(QChar answer);

QString Fill(QString sheet, const Exam32Outcome &outcome, const QString &categoryName);

// The whole sheet from the template text (SheetText::FromTemplate): the exam's markers and
// the learner's boxes.
QString Make(QString sheet, const Exam32Outcome &outcome, const SheetText::Person &person, const QDate &date,
             const QString &categoryName);

// A plain sheet the program makes when the template cannot be read, so that the result is
// still kept: the learner, the date, the category, one row per question (place, number, kind,
// the answer given, the right one, the points), the sum, the time and the verdict, each line
// followed by CR LF.
QString StandIn(const Exam32Outcome &outcome, const SheetText::Person &person, const QDate &date,
                const QString &categoryName);

} // namespace Exam32ResultSheet
