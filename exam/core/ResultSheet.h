#pragma once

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

// The boxes the sheet fills for the learner's personal data.
constexpr int RejestrBoxes = 6;
constexpr int PeselBoxes = 11;
constexpr int NazwiskoBoxes = 21;
constexpr int ImieBoxes = 14;

// The template's lines, decoded from Windows-1250, each followed by CR LF.
QString FromTemplate(const QByteArray &cp1250);

// Writes the characters of value into the boxes "<!-- " letter i " -->&nbsp;" for i from 1
// to boxes, every copy; boxes beyond the value keep their markers, characters beyond the
// boxes are dropped.
void WpiszZnaki(QString &text, const QString &letter, const QString &value, int boxes);

// Replaces every copy of "<!-- " name " -->&nbsp;" by replacement.
void WpiszPole(QString &text, const QString &name, const QString &replacement);

// Replaces the first copy of marker; false when there is none.
bool ReplaceFirst(QString &text, const QString &marker, const QString &replacement);

// "123 (+)" or "123 (&mdash;)".
QString OpisPytania(const QString &number, bool right);

// One character as HTML text of the sheet.
QString HtmlCharacter(char32_t character);

// A text as HTML text of the sheet, character by character.
QString HtmlText(const QString &text);

// The sheet made from the template text (FromTemplate) and the exam's data.
QString Fill(QString sheet, const ResultSheetData &data);

// Whether bytes can be a template: a Windows-1250 page never holds a NUL byte, a picture or
// other binary file put in its place nearly always does.
bool IsTemplateText(const QByteArray &bytes);

// A plain sheet the program makes when the template cannot be read, so that the result is
// still kept: the learner, the date, the category, each question's number with its mark,
// the number of wrong answers and the verdict, each line followed by CR LF.
QString StandIn(const ResultSheetData &data);

// The sheet as the Windows-1250 bytes that are exported.
QByteArray ToCp1250(const QString &sheet);

} // namespace ResultSheet
