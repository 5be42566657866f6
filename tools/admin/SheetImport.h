#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

class SchoolDatabase;

// A result sheet that a station exported as a .weo file ("<user>_<ddMMyyyyHHmmss>_<n>.weo",
// Windows-1250) because the database refused it during an organised exam, read back so that
// the school can store it under that exam as the station would have.
struct ImportedSheet
{
    int userId = 0;
    QDateTime when; // the station's time in the file's name
    QString wynik;  // the sheet as the station made it
    std::optional<int> bledne;
    std::optional<bool> zdany;
};

namespace SheetImport {

// Reads file. The learner and the time come from its name; the number of wrong answers and
// the verdict from the sheet: the marks of the wrong answers beyond those of sheetTemplate
// (the template "Dane/Wydruki/B.html" it was made from) and the passed / failed mark the
// station filled in, or the lines of the program's plain stand-in sheet. Numbers that do not
// agree with each other are left unknown. Throws AdminFailure for a file that is not such a
// sheet.
ImportedSheet Read(const QString &file, const QByteArray &sheetTemplate);

// Stores the sheet under organised exam examId and counts its participant, in one
// transaction; the id of the new wyniki row. Refuses (AdminFailure, nothing written) an exam
// or a learner that does not exist and a sheet stored already.
qint64 Store(SchoolDatabase &db, int examId, const ImportedSheet &sheet);

} // namespace SheetImport
