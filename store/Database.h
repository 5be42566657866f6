#pragma once

#include "AnswerLog.h"
#include "DatabaseSettings.h"
#include "MainDB.h"
#include "StoreAnswer.h"
#include "StoreTable.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

// Everything the program keeps between runs: the connection MainDB and its six tables,
// opened once at start-up and kept for the whole run by the main window.
//   uzytkownicy (UzytkownicyTable), browsed by name, with the calculated field "login";
//   nauka (NaukaTable) and egzamin (EgzaminTable), details of the current user;
//   config (ConfigTable), whose first row counts;
//   lista_egzaminow (EgzaminyTable), browsed by date, hour and name;
//   wyniki (WynikiTable), a detail of the current organised exam.
// Failures are results, never exceptions: a database that cannot be opened leaves the
// tables not yet opened closed, and closed tables find nothing, read empty and refuse changes.
class Database
{
public:
    // Nothing for settings: the settings file named an engine this program does not know.
    explicit Database(std::optional<DatabaseSettings> settings);
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens the connection and then the tables in the order uzytkownicy, nauka, egzamin,
    // config, lista_egzaminow, wyniki; stops at the first failure. A database in which the
    // program's changes cannot be made (a file or folder the user may not write, a role
    // without the rights, a read-only server) fails too, with everything left closed.
    bool Open();
    QString LastError() const { return m_lastError; }
    // How the last change ended: Busy when another station held its lock for the whole wait.
    StoreStatus LastStatus() const { return m_lastStatus; }

    MainDB &Connection() { return m_mainDB; }
    StoreTable &UzytkownicyTable() { return m_uzytkownicy; }
    StoreTable &NaukaTable() { return m_nauka; }
    StoreTable &EgzaminTable() { return m_egzamin; }
    StoreTable &ConfigTable() { return m_config; }
    StoreTable &EgzaminyTable() { return m_egzaminy; }
    StoreTable &WynikiTable() { return m_wyniki; }

    // Changes that stations sharing one database may make at the same moment, each made
    // whole or not at all. A refused change ends as TableError of its table: false, and the
    // caller stops silently.

    // The finished exam's sheet as a wyniki row, and one more participant of the organised
    // exam egzaminId (when that exam exists), together. The number of wrong answers and
    // whether the exam was passed go beside the sheet where the database has their columns
    // (an upgraded one); a database from before keeps the sheet alone, never losing it.
    // The exam's judged answers go into odpowiedzi in the same transaction.
    bool StoreExamResult(int egzaminId, int userId, const QDateTime &when, const QString &wynik,
                         std::optional<int> bledne = std::nullopt, std::optional<bool> zdany = std::nullopt,
                         const std::vector<AnswerRecord> &answers = {});
    // The same for an exam of today's form: the points won, the verdict and the form's name
    // (SchemaUpgrade::Exam32Form) beside the sheet where the database has their columns.
    bool StoreExam32Result(int egzaminId, int userId, const QDateTime &when, const QString &wynik, int punkty,
                           bool zdany, const std::vector<AnswerRecord> &answers = {});
    // The set number last drawn by the user in the category: one egzamin row each; with the
    // answers of an exam kept outside an organised exam, in the same transaction.
    bool SaveExamSet(int userId, int kategoria, int zestaw, const std::vector<AnswerRecord> &answers = {});
    // The question at which the user left a learning set: one nauka row each; with the answer
    // just judged there, in the same transaction.
    bool SaveLearnPosition(int userId, const QString &zestaw, int pytanie,
                           const std::vector<AnswerRecord> &answers = {});

    // Why adding the table of answers to an older database at Open failed (the program then
    // works as before and keeps no answers); empty when it succeeded or was not needed.
    QString UpgradeError() const { return m_upgradeError; }

    // Changes abandoned on all six tables since the start.
    int AbandonedChanges() const;

private:
    // Why the changes the program makes would be refused, or nothing when they can be made.
    std::optional<QString> WriteRefused();
    void UzytkownicyTableCalcFields(QSqlRecord &row) const;
    bool Execute(const QString &sql, const QVariantList &values);
    void NoteFailure(const QSqlError &error);
    // A value for a column beside the sheet, stored only where wyniki has the column.
    struct ResultValue
    {
        const char *column;
        QVariant value;
    };
    bool StoreResult(int egzaminId, int userId, const QDateTime &when, const QString &wynik,
                     const std::vector<ResultValue> &beside, const std::vector<AnswerRecord> &answers);
    bool SaveOneRowPerKey(StoreTable &table, const QStringList &keyFields, const QVariantList &keyValues,
                          const QString &field, const QVariant &value, const std::vector<AnswerRecord> &answers);
    // Appends the answers inside the running transaction where the database has their table.
    bool AppendAnswers(const std::vector<AnswerRecord> &answers);

    std::optional<QString> m_settingsError;
    MainDB m_mainDB;
    StoreTable m_uzytkownicy;
    StoreTable m_nauka;
    StoreTable m_egzamin;
    StoreTable m_config;
    StoreTable m_egzaminy;
    StoreTable m_wyniki;
    QString m_lastError;
    StoreStatus m_lastStatus = StoreStatus::Done;
    bool m_hasAnswerTable = false;
    QString m_upgradeError;
    QStringList m_resultColumns; // the columns of wyniki last seen
};
