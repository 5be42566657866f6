#include "SheetImport.h"

#include "AdminFailure.h"
#include "SchoolDatabase.h"

#include <Cp1250.h>
#include <DataFiles.h>
#include <ExamRules.h>
#include <PageCheck.h>
#include <ResultSheet.h>
#include <SchemaUpgrade.h>
#include <StoreTable.h>
#include <TableSchema.h>
#include <WriteTransaction.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

const QString kWrongMark = QStringLiteral("(&mdash;)");

// The numbers of a sheet made from the template: each wrong answer writes its mark into every
// copy of its place, and the station fills in either the passed or the failed mark.
void NumbersOfFilledSheet(ImportedSheet &sheet, const QString &sheetTemplate)
{
    const qsizetype copies = sheetTemplate.count(QStringLiteral("<!-- B_1 -->&nbsp;"));
    const bool passedLeft = sheet.wynik.contains(QStringLiteral("<!-- WNP -->"));
    const bool failedLeft = sheet.wynik.contains(QStringLiteral("<!-- WNN -->"));
    if (copies > 0) {
        const qsizetype marks = sheet.wynik.count(kWrongMark) - sheetTemplate.count(kWrongMark);
        if (marks >= 0 && marks % copies == 0)
            sheet.bledne = int(marks / copies);
    }
    if (passedLeft != failedLeft)
        sheet.zdany = failedLeft;
}

// The numbers of the program's plain sheet (ResultSheet::StandIn).
void NumbersOfStandIn(ImportedSheet &sheet)
{
    static const QRegularExpression wrong(QStringLiteral("<p>Liczba odpowiedzi błędnych: (\\d+)</p>"));
    const QRegularExpressionMatch found = wrong.match(sheet.wynik);
    if (found.hasMatch())
        sheet.bledne = found.captured(1).toInt();
    const bool passed = sheet.wynik.contains(QStringLiteral("<p>Wynik pozytywny</p>"));
    const bool failed = sheet.wynik.contains(QStringLiteral("<p>Wynik negatywny</p>"));
    if (passed != failed)
        sheet.zdany = passed;
}

} // namespace

namespace SheetImport {

ImportedSheet Read(const QString &file, const QByteArray &sheetTemplate)
{
    static const QRegularExpression name(QStringLiteral("^(\\d{1,9})_(\\d{14})_(\\d{1,2})\\.weo$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch parts = name.match(QFileInfo(file).fileName());
    if (!parts.hasMatch())
        throw AdminFailure(QStringLiteral("%1: to nie jest nazwa arkusza ze stanowiska (NR_DDMMRRRRGGMMSS_N.weo); "
                                          "nic nie zapisano")
                               .arg(file));
    ImportedSheet sheet;
    sheet.userId = parts.captured(1).toInt();
    sheet.when = QDateTime::fromString(parts.captured(2), QStringLiteral("ddMMyyyyHHmmss"));
    if (sheet.userId < 1 || !sheet.when.isValid())
        throw AdminFailure(
            QStringLiteral("%1: nazwa pliku nie podaje kursanta i czasu egzaminu; nic nie zapisano").arg(file));

    const std::optional<QByteArray> bytes = DataFiles::Read(file, DataFiles::Kind::Page);
    if (!bytes)
        throw AdminFailure(QStringLiteral("nie można odczytać pliku %1; nic nie zapisano").arg(file));
    if (bytes->isEmpty() || !ResultSheet::IsTemplateText(*bytes))
        throw AdminFailure(QStringLiteral("%1 nie jest arkuszem wyników; nic nie zapisano").arg(file));
    sheet.wynik = Cp1250::Decode(*bytes);
    const PageCheck::Fault fault = PageCheck::Check(sheet.wynik);
    if (fault != PageCheck::Fault::None)
        throw AdminFailure(QStringLiteral("%1: %2; nic nie zapisano").arg(file, PageCheck::Describe(fault)));

    if (sheet.wynik.contains(QStringLiteral("<p>Liczba odpowiedzi błędnych: ")))
        NumbersOfStandIn(sheet);
    else
        NumbersOfFilledSheet(sheet, ResultSheet::FromTemplate(sheetTemplate));
    // A count and a verdict that contradict each other say the sheet is not what it seems.
    if (sheet.bledne && sheet.zdany && (*sheet.bledne <= ExamRules::MostWrongToPass) != *sheet.zdany) {
        sheet.bledne.reset();
        sheet.zdany.reset();
    }
    return sheet;
}

qint64 Store(SchoolDatabase &db, int examId, const ImportedSheet &sheet)
{
    WriteTransaction transaction(db.Connection());
    if (!transaction.Started())
        throw AdminFailure(QStringLiteral("baza danych odmówiła: %1").arg(transaction.Error()));
    if (!db.Scalar(QStringLiteral("SELECT id FROM lista_egzaminow WHERE id = ?"), {examId}))
        throw AdminFailure(QStringLiteral("nie ma egzaminu nr %1; nic nie zapisano").arg(examId));
    if (!db.Scalar(QStringLiteral("SELECT id FROM uzytkownicy WHERE id = ?"), {sheet.userId}))
        throw AdminFailure(QStringLiteral("nie ma kursanta nr %1; nic nie zapisano").arg(sheet.userId));
    const FieldDefinition &dataGodz = *TableSchema::Wyniki().Field(QStringLiteral("data_godz"));
    const QVariant when = StoreTable::StoredValue(dataGodz, sheet.when).value_or(QVariant());
    if (const std::optional<QVariant> stored =
            db.Scalar(QStringLiteral("SELECT id FROM wyniki WHERE user_id = ? AND data_godz = ? AND wynik = ?"),
                      {sheet.userId, when, sheet.wynik}))
        throw AdminFailure(QStringLiteral("ten arkusz jest już w bazie danych (wynik nr %1); nic nie zapisano")
                               .arg(stored->toLongLong()));

    QVariantList row{examId, sheet.userId, when, sheet.wynik};
    QString sql = QStringLiteral("INSERT INTO wyniki (egzamin_id, user_id, data_godz, wynik) VALUES (?, ?, ?, ?)");
    if (db.HasResultNumbers()) {
        sql = QStringLiteral("INSERT INTO wyniki (egzamin_id, user_id, data_godz, wynik, %1, %2) "
                             "VALUES (?, ?, ?, ?, ?, ?)")
                  .arg(QLatin1String(SchemaUpgrade::WrongAnswersColumn), QLatin1String(SchemaUpgrade::PassedColumn));
        row << (sheet.bledne ? QVariant(*sheet.bledne) : QVariant())
            << (sheet.zdany ? QVariant(*sheet.zdany ? QStringLiteral("yes") : QStringLiteral("no ")) : QVariant());
    }
    db.Run(sql, row);
    const qint64 id = db.Scalar(QStringLiteral("SELECT max(id) FROM wyniki WHERE user_id = ? AND data_godz = ?"),
                                {sheet.userId, when})
                          .value_or(QVariant())
                          .toLongLong();
    db.Run(QStringLiteral("UPDATE lista_egzaminow SET uczestnikow = COALESCE(uczestnikow, 0) + 1 WHERE id = ?"),
           {examId});
    if (!transaction.Commit())
        throw AdminFailure(QStringLiteral("baza danych odmówiła: %1").arg(transaction.Error()));
    return id;
}

} // namespace SheetImport
