#include "Database.h"

#include "SchemaUpgrade.h"
#include "UserLogin.h"
#include "WriteTransaction.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

std::optional<qint64> CurrentId(const StoreTable &table)
{
    if (!table.HasRow() || table.Value(QStringLiteral("id")).isNull())
        return std::nullopt;
    return table.Value(QStringLiteral("id")).toLongLong();
}

} // namespace

Database::Database(std::optional<DatabaseSettings> settings)
    : m_settingsError(settings ? std::nullopt : std::optional<QString>(QStringLiteral("unknown Database/Driver")))
    , m_mainDB(settings.value_or(DatabaseSettings{}))
    , m_uzytkownicy(m_mainDB, TableSchema::Uzytkownicy())
    , m_nauka(m_mainDB, TableSchema::Nauka())
    , m_egzamin(m_mainDB, TableSchema::Egzamin())
    , m_config(m_mainDB, TableSchema::Config())
    , m_egzaminy(m_mainDB, TableSchema::ListaEgzaminow())
    , m_wyniki(m_mainDB, TableSchema::Wyniki())
{
    m_uzytkownicy.SetCalcFields([this](QSqlRecord &row) { UzytkownicyTableCalcFields(row); });
    m_uzytkownicy.SetAfterScroll([this] {
        const std::optional<qint64> userId = CurrentId(m_uzytkownicy);
        m_nauka.FollowMaster(userId);
        m_egzamin.FollowMaster(userId);
    });
    m_egzaminy.SetAfterScroll([this] { m_wyniki.FollowMaster(CurrentId(m_egzaminy)); });
}

bool Database::Open()
{
    m_lastError.clear();
    if (m_settingsError) {
        m_lastError = *m_settingsError;
        return false;
    }
    if (!m_mainDB.Open()) {
        m_lastError = m_mainDB.LastError();
        return false;
    }
    for (StoreTable *table : {&m_uzytkownicy, &m_nauka, &m_egzamin, &m_config, &m_egzaminy, &m_wyniki}) {
        if (!table->Open()) {
            m_lastError = table->Schema().name + QStringLiteral(": ") + table->LastError();
            return false;
        }
    }
    // A database the user may read but not write opens without an error; every result and
    // learning position would then be dropped without a word. It counts as not openable.
    if (const std::optional<QString> refused = WriteRefused()) {
        m_lastError = QStringLiteral("the database cannot be written: ") + *refused;
        for (StoreTable *table : {&m_wyniki, &m_egzaminy, &m_config, &m_egzamin, &m_nauka, &m_uzytkownicy})
            table->Close();
        m_mainDB.Close();
        return false;
    }
    // The first start on a database made before the learner's answers adds their table (the
    // other steps of the upgrade are the school's: vialto-db upgrade). Nothing is waited for
    // on a database that has it. A failure keeps the program working as before, without
    // keeping answers.
    bool added = false;
    if (!SchemaUpgrade::AddAnswerTable(m_mainDB, &added, &m_upgradeError) && m_upgradeError.isEmpty())
        m_upgradeError = QStringLiteral("the table of answers could not be added");
    return true;
}

std::optional<QString> Database::WriteRefused()
{
    QSqlDatabase connection = m_mainDB.Connection();
    // The kinds of change the program makes, each touching no row.
    QStringList statements = {
        QStringLiteral("UPDATE nauka SET pytanie = pytanie WHERE 1 = 0"),
        QStringLiteral("UPDATE egzamin SET zestaw = zestaw WHERE 1 = 0"),
        QStringLiteral("UPDATE lista_egzaminow SET uczestnikow = uczestnikow WHERE 1 = 0"),
        QStringLiteral("INSERT INTO nauka (user_id, zestaw, pytanie) SELECT 0, '', 0 WHERE 1 = 0"),
        QStringLiteral("INSERT INTO egzamin (user_id, kategoria, zestaw) SELECT 0, 0, 0 WHERE 1 = 0"),
        QStringLiteral("INSERT INTO wyniki (egzamin_id, user_id, wynik) SELECT 0, 0, '' WHERE 1 = 0"),
    };
    if (m_mainDB.Engine() == DatabaseEngine::Sqlite) {
        // SQLite refuses only a real write: the file's version number written over with its
        // own value, in a transaction that is rolled back. It fails at once on a file the
        // user may not write, and in a folder where no journal can be made.
        QSqlQuery version(connection);
        if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next())
            return version.lastError().text();
        statements.prepend(QStringLiteral("PRAGMA user_version = %1").arg(version.value(0).toLongLong()));
    }
    if (!connection.transaction())
        return connection.lastError().text();
    std::optional<QSqlError> failure;
    for (const QString &statement : std::as_const(statements)) {
        QSqlQuery query(connection);
        if (!query.exec(statement)) {
            failure = query.lastError();
            break;
        }
    }
    connection.rollback();
    if (!failure)
        return std::nullopt;
    // Another station holding the file's write lock for longer than the wait says nothing
    // about this station's rights.
    const int code = failure->nativeErrorCode().toInt() & 0xff;
    if (m_mainDB.Engine() == DatabaseEngine::Sqlite && (code == 5 || code == 6)) // SQLITE_BUSY, SQLITE_LOCKED
        return std::nullopt;
    return failure->text();
}

void Database::UzytkownicyTableCalcFields(QSqlRecord &row) const
{
    QSqlField login(QStringLiteral("login"), QMetaType(QMetaType::QString));
    login.setValue(CalculatedLogin(row.value(QStringLiteral("id")), row.value(QStringLiteral("imie")).toString(),
                                   row.value(QStringLiteral("nazwisko")).toString()));
    row.append(login);
}

bool Database::Execute(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(m_mainDB.Connection());
    bool ok = query.prepare(sql);
    if (ok) {
        for (const QVariant &value : values)
            query.addBindValue(value);
        ok = query.exec();
    }
    if (!ok)
        NoteFailure(query.lastError());
    return ok;
}

void Database::NoteFailure(const QSqlError &error)
{
    m_lastError = error.text();
    m_lastStatus = StatusOfFailure(error, m_mainDB.Engine());
}

bool Database::StoreExamResult(int egzaminId, int userId, const QDateTime &when, const QString &wynik,
                               std::optional<int> bledne, std::optional<bool> zdany,
                               const std::vector<AnswerRecord> &answers)
{
    // A number that cannot be a count of wrong answers is left unknown rather than costing
    // the sheet.
    const QVariant wrong = bledne && *bledne >= 0 ? QVariant(*bledne) : QVariant();
    const QVariant passed = zdany ? QVariant(*zdany ? QStringLiteral("yes") : QStringLiteral("no ")) : QVariant();
    return StoreResult(egzaminId, userId, when, wynik,
                       {{SchemaUpgrade::WrongAnswersColumn, wrong}, {SchemaUpgrade::PassedColumn, passed}}, answers);
}

bool Database::StoreExam32Result(int egzaminId, int userId, const QDateTime &when, const QString &wynik, int punkty,
                                 bool zdany, const std::vector<AnswerRecord> &answers)
{
    return StoreResult(egzaminId, userId, when, wynik,
                       {{SchemaUpgrade::PointsColumn, punkty >= 0 ? QVariant(punkty) : QVariant()},
                        {SchemaUpgrade::PassedColumn, zdany ? QStringLiteral("yes") : QStringLiteral("no ")},
                        {SchemaUpgrade::FormColumn, QString::fromLatin1(SchemaUpgrade::Exam32Form)}},
                       answers);
}

bool Database::StoreResult(int egzaminId, int userId, const QDateTime &when, const QString &wynik,
                           const std::vector<ResultValue> &beside, const std::vector<AnswerRecord> &answers)
{
    m_lastStatus = StoreStatus::Done;
    if (!m_wyniki.IsOpen()) {
        m_lastStatus = StoreStatus::Refused;
        m_wyniki.TableError();
        return false;
    }
    const FieldDefinition &dataGodz = *TableSchema::Wyniki().Field(QStringLiteral("data_godz"));
    bool stored = false;
    {
        WriteTransaction transaction(m_mainDB);
        if (transaction.Started()) {
            // Looked at inside the transaction: a school may upgrade the database while the
            // stations run, and a column once there stays.
            const auto known = [this](const char *column) { return m_resultColumns.contains(QLatin1String(column)); };
            if (!std::all_of(beside.begin(), beside.end(), [&](const ResultValue &v) { return known(v.column); })) {
                const QSqlRecord columns = m_mainDB.Connection().record(QStringLiteral("wyniki"));
                m_resultColumns.clear();
                for (int i = 0; i < columns.count(); ++i)
                    m_resultColumns << columns.fieldName(i);
            }
            QStringList names{QStringLiteral("egzamin_id"), QStringLiteral("user_id"), QStringLiteral("data_godz"),
                              QStringLiteral("wynik")};
            QVariantList row{egzaminId, userId, StoreTable::StoredValue(dataGodz, when).value_or(QVariant()), wynik};
            // A database from before a column keeps the sheet without its value.
            for (const ResultValue &value : beside) {
                if (known(value.column)) {
                    names << QString::fromLatin1(value.column);
                    row << value.value;
                }
            }
            // The names are the fixed ones of the schema; the values are bound.
            const bool inserted =
                Execute(QStringLiteral("INSERT INTO wyniki (%1) VALUES (%2)")
                            .arg(names.join(QStringLiteral(", ")),
                                 QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                        row);
            stored = inserted
                // Counted in the database itself, so that two stations finishing at once
                // both count; an exam that is not listed counts nobody.
                && Execute(QStringLiteral("UPDATE lista_egzaminow SET uczestnikow = "
                                          "COALESCE(uczestnikow, 0) + 1 WHERE id = ?"),
                           {egzaminId})
                && AppendAnswers(answers) && transaction.Commit();
        }
        if (!transaction.Error().isEmpty())
            NoteFailure(transaction.SqlError());
    }
    if (!stored) {
        if (m_lastStatus == StoreStatus::Done)
            m_lastStatus = StoreStatus::Refused;
        if (m_lastStatus == StoreStatus::Busy)
            m_wyniki.TableBusy();
        else
            m_wyniki.TableError();
        return false;
    }
    if (!m_egzaminy.Locate(QStringLiteral("id"), egzaminId))
        m_wyniki.First();
    return true;
}

bool Database::SaveExamSet(int userId, int kategoria, int zestaw, const std::vector<AnswerRecord> &answers)
{
    return SaveOneRowPerKey(m_egzamin, {QStringLiteral("user_id"), QStringLiteral("kategoria")}, {userId, kategoria},
                            QStringLiteral("zestaw"), zestaw, answers);
}

bool Database::SaveLearnPosition(int userId, const QString &zestaw, int pytanie,
                                 const std::vector<AnswerRecord> &answers)
{
    return SaveOneRowPerKey(m_nauka, {QStringLiteral("user_id"), QStringLiteral("zestaw")}, {userId, zestaw},
                            QStringLiteral("pytanie"), pytanie, answers);
}

bool Database::AppendAnswers(const std::vector<AnswerRecord> &answers)
{
    if (answers.empty())
        return true;
    // Looked at inside the transaction, as the result's columns are: a database upgraded
    // while the station runs keeps answers from then on; one never upgraded keeps the rest.
    m_hasAnswerTable = m_hasAnswerTable || AnswerLog::Exists(m_mainDB.Connection());
    if (!m_hasAnswerTable)
        return true;
    QString error;
    if (AnswerLog::Append(m_mainDB, answers, &error))
        return true;
    m_lastError = error;
    m_lastStatus = StoreStatus::Refused;
    return false;
}

// Inserts the row of the key, or sets the field of the row the key already has, in one
// statement, so that two stations saving at once never make two rows. The table then stands
// on that row (found by the key's last field among the user's rows).
bool Database::SaveOneRowPerKey(StoreTable &table, const QStringList &keyFields, const QVariantList &keyValues,
                                const QString &field, const QVariant &value, const std::vector<AnswerRecord> &answers)
{
    m_lastStatus = StoreStatus::Done;
    const QString keys = keyFields.join(QStringLiteral(", "));
    const QString placeholders = QStringList(keyFields.size() + 1, QStringLiteral("?")).join(QStringLiteral(", "));
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4) ON CONFLICT (%2) DO UPDATE SET %3 = excluded.%3")
            .arg(table.Schema().name, keys, field, placeholders);
    bool saved = false;
    if (table.IsOpen()) {
        if (answers.empty()) {
            saved = Execute(sql, keyValues + QVariantList{value});
        } else {
            WriteTransaction transaction(m_mainDB);
            saved = transaction.Started() && Execute(sql, keyValues + QVariantList{value}) && AppendAnswers(answers)
                && transaction.Commit();
            if (!transaction.Error().isEmpty())
                NoteFailure(transaction.SqlError());
        }
    }
    if (!saved) {
        if (m_lastStatus == StoreStatus::Done)
            m_lastStatus = StoreStatus::Refused;
        if (m_lastStatus == StoreStatus::Busy)
            table.TableBusy();
        else
            table.TableError();
        return false;
    }
    if (!table.Locate(keyFields.last(), keyValues.last()))
        table.First();
    return true;
}

int Database::AbandonedChanges() const
{
    int total = 0;
    for (const StoreTable *table : {&m_uzytkownicy, &m_nauka, &m_egzamin, &m_config, &m_egzaminy, &m_wyniki})
        total += table->AbandonedChanges();
    return total;
}
