#include "OrganisedExams.h"

#include "AdminFailure.h"
#include "SchoolDatabase.h"

#include <RoomConfig.h>
#include <StoreTable.h>
#include <TableSchema.h>
#include <WriteTransaction.h>

#include <QSqlQuery>

namespace {

void Commit(WriteTransaction &transaction)
{
    if (!transaction.Commit())
        throw AdminFailure(QStringLiteral("baza danych odmówiła: %1").arg(transaction.Error()));
}

void Begin(const WriteTransaction &transaction)
{
    if (!transaction.Started())
        throw AdminFailure(QStringLiteral("baza danych odmówiła: %1").arg(transaction.Error()));
}

} // namespace

OrganisedExams::OrganisedExams(SchoolDatabase &db)
    : m_db(db)
{}

QVector<OrganisedExam> OrganisedExams::List()
{
    QSqlQuery query = m_db.Run(QStringLiteral("SELECT id, data, godzina, nazwa, uczestnikow FROM lista_egzaminow "
                                              "ORDER BY data NULLS FIRST, godzina NULLS FIRST, nazwa NULLS FIRST, id"));
    QVector<OrganisedExam> exams;
    while (query.next()) {
        OrganisedExam exam;
        exam.id = query.value(0).toInt();
        exam.data = QDate::fromString(query.value(1).toString().left(10), Qt::ISODate);
        exam.godzina = QTime::fromString(query.value(2).toString().left(8), Qt::ISODate);
        exam.nazwa = query.value(3).toString();
        exam.uczestnikow = query.value(4).toInt();
        exams.append(exam);
    }
    return exams;
}

int OrganisedExams::Current()
{
    return Config().egzaminId;
}

RoomConfig OrganisedExams::Config()
{
    const StoreAnswer<RoomConfig> config = RoomConfig::Read(m_db.Connection());
    if (!config.Ok())
        throw AdminFailure(QStringLiteral("baza danych odmówiła: %1").arg(config.error));
    return config.value;
}

bool OrganisedExams::Exists(int id)
{
    return m_db.Scalar(QStringLiteral("SELECT id FROM lista_egzaminow WHERE id = ?"), {id}).has_value();
}

int OrganisedExams::Open(const QString &nazwa, const QDate &data, const QTime &godzina)
{
    const QString name = nazwa.trimmed();
    const int limit = TableSchema::ListaEgzaminow().Field(QStringLiteral("nazwa"))->size;
    if (name.isEmpty())
        throw AdminFailure(QStringLiteral("Nazwa: egzamin potrzebuje nazwy; nic nie zapisano"));
    // Counted in characters, as the database counts them: a pair of UTF-16 units is one.
    const qsizetype characters = name.toUcs4().size();
    if (characters > limit)
        throw AdminFailure(
            QStringLiteral("Nazwa: najwyżej %1 znaków, podano %2; nic nie zapisano").arg(limit).arg(characters));
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            throw AdminFailure(QStringLiteral("Nazwa: znaki sterujące są niedozwolone; nic nie zapisano"));
    }
    const TableSchema &exams = TableSchema::ListaEgzaminow();
    WriteTransaction transaction(m_db.Connection());
    Begin(transaction);
    QSqlQuery added =
        m_db.Run(QStringLiteral("INSERT INTO lista_egzaminow (data, godzina, nazwa, uczestnikow) VALUES (?, ?, ?, 0) "
                                "RETURNING id"),
                 {*StoreTable::StoredValue(*exams.Field(QStringLiteral("data")), data),
                  *StoreTable::StoredValue(*exams.Field(QStringLiteral("godzina")), godzina), name});
    if (!added.next())
        throw AdminFailure(QStringLiteral("baza danych nie podała numeru nowego egzaminu"));
    const int id = added.value(0).toInt();
    added.finish();
    RoomConfig config = Config();
    config.egzaminId = id;
    config.egzaminStr = name;
    SetConfig(config);
    Commit(transaction);
    return id;
}

void OrganisedExams::Close()
{
    WriteTransaction transaction(m_db.Connection());
    Begin(transaction);
    RoomConfig config = Config();
    config.egzaminId = 0;
    config.egzaminStr.clear();
    SetConfig(config);
    Commit(transaction);
}

void OrganisedExams::SetPrinting(bool on)
{
    WriteTransaction transaction(m_db.Connection());
    Begin(transaction);
    RoomConfig config = Config();
    config.wydruk = on ? QStringLiteral("yes") : QStringLiteral("no");
    SetConfig(config);
    Commit(transaction);
}

// Inside the caller's transaction: the first config row, added ("no organised exam, no
// printing" before the change) when config is empty.
void OrganisedExams::SetConfig(const RoomConfig &config)
{
    RoomConfig written = config;
    if (written.wydruk.trimmed().isEmpty())
        written.wydruk = QStringLiteral("no");
    QString error;
    if (RoomConfig::Write(m_db.Connection(), written, &error) != StoreStatus::Done)
        throw AdminFailure(QStringLiteral("baza danych odmówiła: %1").arg(error));
}
