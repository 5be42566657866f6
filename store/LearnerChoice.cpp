#include "LearnerChoice.h"

#include "LearnerPin.h"
#include "MainDB.h"
#include "SchemaUpgrade.h"
#include "UserLogin.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The PIN column is read when the database has it: one not yet upgraded has no PINs.
QString PinColumn(MainDB &db)
{
    return db.Connection()
               .record(QStringLiteral("uzytkownicy"))
               .contains(QLatin1String(SchemaUpgrade::LearnerPinColumn))
        ? QLatin1String(SchemaUpgrade::LearnerPinColumn)
        : QStringLiteral("NULL");
}

} // namespace

namespace LearnerChoice {

StoreAnswer<QVector<ChoosableLearner>> Visible(MainDB &db)
{
    QSqlQuery query(db.Connection());
    query.prepare(QStringLiteral("SELECT id, imie, nazwisko, %1 FROM uzytkownicy WHERE TRIM(widoczny) = 'yes' "
                                 "ORDER BY nazwisko, imie, id")
                      .arg(PinColumn(db)));
    if (!query.exec())
        return {StatusOfFailure(query.lastError(), db.Engine()), {}, query.lastError().text()};
    QVector<ChoosableLearner> learners;
    while (query.next()) {
        const QString name =
            CalculatedLogin(query.value(0), query.value(1).toString(), query.value(2).toString()).toString();
        if (name.isEmpty())
            continue;
        learners.append({query.value(0).toInt(), name, !query.value(3).toString().trimmed().isEmpty()});
    }
    return {StoreStatus::Done, learners, {}};
}

Verdict Check(MainDB &db, int id, const QString &pin)
{
    QSqlQuery query(db.Connection());
    query.prepare(
        QStringLiteral("SELECT %1 FROM uzytkownicy WHERE id = ? AND TRIM(widoczny) = 'yes'").arg(PinColumn(db)));
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return Verdict::Unknown;
    const QString stored = query.value(0).toString().trimmed();
    if (stored.isEmpty())
        return Verdict::Chosen;
    return LearnerPin::Matches(pin, stored) ? Verdict::Chosen : Verdict::WrongPin;
}

QString BannerText(const QString &name)
{
    const QString shown = name.trimmed();
    return shown.isEmpty() ? QString() : QStringLiteral("Kursant: ") + shown;
}

} // namespace LearnerChoice
