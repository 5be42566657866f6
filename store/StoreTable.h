#pragma once

#include "TableSchema.h"

#include <QMap>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class MainDB;

// One table of the database as the screens use it: a current row, locate by one field,
// reads, edit / append / post, and a detail that shows only its master's rows.
// A change that the database refuses is abandoned without a message (TableError): the table
// is re-read on its first row, the change is lost, and Post answers false so that the
// handler that asked for it stops there. Nothing here throws.
class StoreTable
{
public:
    using CalcFieldsHandler = std::function<void(QSqlRecord &row)>;
    using ScrollHandler = std::function<void()>;

    StoreTable(MainDB &db, const TableSchema &schema);
    StoreTable(const StoreTable &) = delete;
    StoreTable &operator=(const StoreTable &) = delete;

    const TableSchema &Schema() const { return m_schema; }

    // Reads the table and stands on its first row; false, with the table closed, when it
    // cannot be read.
    bool Open();
    void Close();
    bool IsOpen() const { return m_open; }
    QString LastError() const { return m_lastError; }

    // Called for each row read, before it is used, to fill in calculated fields.
    void SetCalcFields(CalcFieldsHandler handler) { m_calcFields = std::move(handler); }
    // Called whenever the current row changes (details follow their master through it).
    void SetAfterScroll(ScrollHandler handler) { m_afterScroll = std::move(handler); }

    // For a detail: the master row's id, or nothing when the master has no current row (then
    // no rows are shown). Moves to the first of the rows now shown.
    void FollowMaster(std::optional<qint64> masterId);

    bool First();
    // Exact, case-sensitive, whole-value match on one field; a detail searches only its
    // master's rows. When found the row becomes current; otherwise nothing moves.
    bool Locate(const QString &field, const QVariant &value);

    bool HasRow() const { return m_current.has_value(); }
    int RecordCount() const;

    // Fields of the current row; an empty field, a missing row or an unknown field read as
    // an invalid value, empty text or 0.
    QVariant Value(const QString &field) const;
    QString AsText(const QString &field) const;
    int AsInteger(const QString &field) const;

    // Changes: Edit or Append, then SetField for each field, then Post.
    bool Edit();
    bool Append();
    void SetField(const QString &field, const QVariant &value);
    bool Post();
    void Cancel();

    // Ends a failed change: drops it and re-reads the table on its first row.
    void TableError();
    // Ends a change refused because another station held its lock for the whole wait: the
    // change is dropped as by TableError, but the table is not re-read, which would wait as
    // long again.
    void TableBusy();
    int AbandonedChanges() const { return m_abandonedChanges; }

    // The value a field of this table is stored as, or nothing when it does not fit the field.
    static std::optional<QVariant> StoredValue(const FieldDefinition &field, const QVariant &value);

private:
    enum class State { Browse, Edit, Insert };

    QString SelectList() const;
    QString MasterCondition() const;
    QString OrderBy() const;
    bool ReadRow(const QString &condition, const QVariantList &values);
    bool LocateKey(qint64 key);
    void SetCurrent(std::optional<QSqlRecord> row, std::optional<qint64> key);
    bool PostEdit();
    std::optional<qint64> PostInsert();

    MainDB &m_db;
    const TableSchema &m_schema;
    bool m_open = false;
    QString m_lastError;
    CalcFieldsHandler m_calcFields;
    ScrollHandler m_afterScroll;

    bool m_isDetail = false;
    std::optional<qint64> m_masterId;

    std::optional<QSqlRecord> m_current;
    std::optional<qint64> m_currentKey;

    State m_state = State::Browse;
    QMap<QString, QVariant> m_pending;
    bool m_pendingInvalid = false;
    int m_abandonedChanges = 0;
};
