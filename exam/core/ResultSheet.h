#pragma once

#include <SheetText.h>

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

// What a finished exam writes into its result sheet.
struct ResultSheetData
{
    QString categoryCode; // names the answer and wrong-count markers ("B")
    QString categoryName; // shown in the sheet ("B")
    QDate date;
    // The learner's personal data, from the users table.
    QString rejestr;
    QString pesel;
    QString nazwisko;
    QString imie;
    // For each position of the exam, from 1: the question number on that line of the set
    // (empty where the set has none) and whether it was answered right.
    QStringList questionNumbers;
    std::vector<bool> right;

    int WrongCount() const;
};

// The result sheet: the template "Dane/Wydruki/<code>.html" (Windows-1250) with its markers
// replaced. A marker is an HTML comment, so one left unreplaced stays invisible:
//   "<!-- R1 -->&nbsp;" .. R6   rejestr           "<!-- D1 -->&nbsp;" .. D10  date yyyy-MM-dd
//   "<!-- P1 -->&nbsp;" .. P11  pesel             "<!-- N1 -->&nbsp;" .. N21  nazwisko
//   "<!-- I1 -->&nbsp;" .. I14  imie              "<!-- K1 -->&nbsp;" .. K3   category name
//   "<!-- B_n -->&nbsp;"  question n: its number and "(+)" or "(&mdash;)", every copy
//   "<!-- _B_ -->"        the number of wrong answers, first copy only
//   "<!-- WNP -->" / "<!-- WNN -->"  the category name where the exam is passed / failed,
//                         first copy only; the other stays an invisible comment.
// Every line of the sheet ends in CR LF. The personal data is written as HTML text: each
// character fills one box, "<", ">", "&" and quotes as entities and a character that
// Windows-1250 cannot hold as a numeric character reference, so the sheet can neither be
// broken by a name nor lose a letter on its way to a Windows-1250 file.
namespace ResultSheet {

// The text of a sheet, shared with the sheet of today's exam form.
using SheetText::FromTemplate;
using SheetText::HtmlCharacter;
using SheetText::HtmlText;
using SheetText::ImieBoxes;
using SheetText::IsTemplateText;
using SheetText::NazwiskoBoxes;
using SheetText::PeselBoxes;
using SheetText::RejestrBoxes;
using SheetText::ReplaceFirst;
using SheetText::ToCp1250;
using SheetText::WpiszOsobe;
using SheetText::WpiszPole;
using SheetText::WpiszZnaki;

// "123 (+)" or "123 (&mdash;)".
QString OpisPytania(const QString &number, bool right);

// The sheet made from the template text (FromTemplate) and the exam's data.
QString Fill(QString sheet, const ResultSheetData &data);

// A plain sheet the program makes when the template cannot be read, so that the result is
// still kept: the learner, the date, the category, each question's number with its mark,
// the number of wrong answers and the verdict, each line followed by CR LF.
QString StandIn(const ResultSheetData &data);

} // namespace ResultSheet
