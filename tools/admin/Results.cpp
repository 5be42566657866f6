#include "Results.h"

#include "SchoolDatabase.h"

#include <SchemaUpgrade.h>

#include <QSqlQuery>

QString StoredResult::Verdict() const
{
    if (!zdany)
        return QStringLiteral("nieznany");
    return *zdany ? QStringLiteral("pozytywny") : QStringLiteral("negatywny");
}

Results::Results(SchoolDatabase &db)
    : m_db(db)
{}

QVector<StoredResult> Results::List(std::optional<int> exam, bool withSheets)
{
    // A database that could not be upgraded lists its results without the numbers.
    const bool numbers = m_db.HasResultNumbers();
    const bool exam32 = m_db.HasExam32Result();
    const auto column = [](bool there, const char *name) {
        return there ? QStringLiteral("w.") + QLatin1String(name) : QStringLiteral("NULL");
    };
    const QString sql =
        QStringLiteral("SELECT w.id, w.egzamin_id, w.user_id, u.imie, u.nazwisko, u.pesel, u.rejestr, w.data_godz, "
                       "%1, %2, %3, %4, %5 FROM wyniki w LEFT JOIN uzytkownicy u ON u.id = w.user_id %6 "
                       "ORDER BY w.egzamin_id, w.data_godz, w.id")
            .arg(column(numbers, SchemaUpgrade::WrongAnswersColumn), column(numbers, SchemaUpgrade::PassedColumn),
                 withSheets ? QStringLiteral("w.wynik") : QStringLiteral("NULL"),
                 column(exam32, SchemaUpgrade::PointsColumn), column(exam32, SchemaUpgrade::FormColumn),
                 exam ? QStringLiteral("WHERE w.egzamin_id = ?") : QString());
    QSqlQuery query = m_db.Run(sql, exam ? QVariantList{*exam} : QVariantList{});
    QVector<StoredResult> results;
    while (query.next()) {
        StoredResult result;
        result.id = query.value(0).toLongLong();
        result.egzaminId = query.value(1).toInt();
        result.userId = query.value(2).toInt();
        result.imie = query.value(3).toString();
        result.nazwisko = query.value(4).toString();
        result.pesel = query.value(5).toString();
        result.rejestr = query.value(6).toString();
        const QVariant when = query.value(7);
        result.dataGodz = when.typeId() == QMetaType::QDateTime
            ? when.toDateTime()
            : QDateTime::fromString(when.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!query.value(8).isNull())
            result.bledne = query.value(8).toInt();
        if (!query.value(9).isNull())
            result.zdany = query.value(9).toString().trimmed() == QLatin1String("yes");
        result.wynik = query.value(10).toString();
        if (!query.value(11).isNull())
            result.punkty = query.value(11).toInt();
        result.forma = query.value(12).toString().trimmed();
        results.append(result);
    }
    return results;
}
