#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// The text of a result sheet, shared by the sheets of both exam forms: a template
// "Dane/Wydruki/<name>.html" (Windows-1250) whose markers are HTML comments, so that one left
// unreplaced stays invisible. Every line of a sheet ends in CR LF. Whatever is written into a
// sheet is HTML text: "<", ">", "&" and quotes as entities and a character that Windows-1250
// cannot hold as a numeric character reference, so that a sheet can neither be broken by a
// name nor lose a letter on its way to a Windows-1250 file.
namespace SheetText {

// The boxes a sheet fills for the learner's personal data.
constexpr int RejestrBoxes = 6;
constexpr int PeselBoxes = 11;
constexpr int NazwiskoBoxes = 21;
constexpr int ImieBoxes = 14;

// The learner's personal data, from the users table.
struct Person
{
    QString rejestr;
    QString pesel;
    QString nazwisko;
    QString imie;
};

// The template's lines, decoded from Windows-1250, each followed by CR LF.
QString FromTemplate(const QByteArray &cp1250);

// Writes the characters of value into the boxes "<!-- " letter i " -->&nbsp;" for i from 1
// to boxes, every copy; boxes beyond the value keep their markers, characters beyond the
// boxes are dropped.
void WpiszZnaki(QString &text, const QString &letter, const QString &value, int boxes);

// The boxes of the personal data every sheet holds, one character each:
//   R1..R6 rejestr, D1..D10 the date yyyy-MM-dd, P1..P11 pesel, N1..N21 nazwisko,
//   I1..I14 imie, K1..K3 the category name.
void WpiszOsobe(QString &text, const Person &person, const QDate &date, const QString &categoryName);

// Replaces every copy of "<!-- " name " -->&nbsp;" by replacement.
void WpiszPole(QString &text, const QString &name, const QString &replacement);

// Replaces the first copy of marker; false when there is none.
bool ReplaceFirst(QString &text, const QString &marker, const QString &replacement);

// One character as HTML text of the sheet.
QString HtmlCharacter(char32_t character);

// A text as HTML text of the sheet, character by character.
QString HtmlText(const QString &text);

// Whether bytes can be a template: a Windows-1250 page never holds a NUL byte, a picture or
// other binary file put in its place nearly always does.
bool IsTemplateText(const QByteArray &bytes);

// The sheet as the Windows-1250 bytes that are exported.
QByteArray ToCp1250(const QString &sheet);

// Said once when a template cannot be read; its path in the program folder.
QString NoTemplateMessage(const QString &templateInProgramFolder);

} // namespace SheetText
