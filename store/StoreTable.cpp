#include "StoreTable.h"

#include "MainDB.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QTime>

namespace {

// A date, a time or a moment as the tables store it: given as such or as ISO text, written
// in the one text form every engine compares alike; nothing when it is not valid.
template <class Moment>
std::optional<QVariant> StoredMoment(const QVariant &value, const QString &format)
{
    const Moment moment = value.typeId() == QMetaType::QString ? Moment::fromString(value.toString(), Qt::ISODate)
                                                               : value.value<Moment>();
    if (!moment.isValid())
        return std::nullopt;
    return QVariant(moment.toString(format));
}

bool Bind(QSqlQuery &query, const QVariantList &values)
{
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

} // namespace

StoreTable::StoreTable(MainDB &db, const TableSchema &schema)
    : m_db(db)
    , m_schema(schema)
    , m_isDetail(!schema.masterField.isEmpty())
{}

bool StoreTable::Open()
{
    Close();
    m_open = true;
    if (!m_db.IsOpen() || !First()) {
        if (m_lastError.isEmpty())
            m_lastError = QStringLiteral("the database is not open");
        m_open = false;
        SetCurrent(std::nullopt, std::nullopt);
        return false;
    }
    return true;
}

void StoreTable::Close()
{
    Cancel();
    m_open = false;
    m_lastError.clear();
    SetCurrent(std::nullopt, std::nullopt);
}

void StoreTable::FollowMaster(std::optional<qint64> masterId)
{
    m_masterId = masterId;
    if (m_open) {
        Cancel();
        First();
    }
}

QString StoreTable::SelectList() const
{
    QStringList columns{m_schema.key};
    for (const FieldDefinition &field : m_schema.fields) {
        if (field.name != m_schema.key)
            columns << field.name;
    }
    return columns.join(QStringLiteral(", "));
}

QString StoreTable::MasterCondition() const
{
    if (!m_isDetail)
        return QStringLiteral("1 = 1");
    if (!m_masterId)
        return QStringLiteral("1 = 0");
    return m_schema.masterField + QStringLiteral(" = ?");
}

QString StoreTable::OrderBy() const
{
    QStringList terms;
    for (const QString &column : m_schema.order)
        terms << column + QStringLiteral(" NULLS FIRST");
    terms << m_schema.key;
    return terms.join(QStringLiteral(", "));
}

// Reads the first row, in index order, of the rows shown that also meet the condition.
// Table and field names come from the fixed schema; every value is bound.
bool StoreTable::ReadRow(const QString &condition, const QVariantList &values)
{
    if (!m_open)
        return false;
    QVariantList bound;
    if (m_isDetail && m_masterId)
        bound << QVariant(*m_masterId);
    bound << values;
    QSqlQuery query(m_db.Connection());
    query.setForwardOnly(true);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND %4 ORDER BY %5 LIMIT 1")
                            .arg(SelectList(), m_schema.name, MasterCondition(), condition, OrderBy());
    if (!query.prepare(sql) || !Bind(query, bound)) {
        m_lastError = query.lastError().text();
        return false;
    }
    if (!query.next()) {
        if (query.lastError().isValid()) {
            m_lastError = query.lastError().text();
            return false;
        }
        return false;
    }
    const QSqlRecord stored = query.record();
    QSqlRecord row;
    for (const FieldDefinition &field : m_schema.fields)
        row.append(stored.field(field.name));
    const qint64 key = stored.value(m_schema.key).toLongLong();
    query.finish();
    SetCurrent(row, key);
    return true;
}

bool StoreTable::First()
{
    if (!m_open)
        return false;
    m_lastError.clear();
    if (ReadRow(QStringLiteral("1 = 1"), {}))
        return true;
    SetCurrent(std::nullopt, std::nullopt);
    return m_lastError.isEmpty(); // an empty table is open all the same
}

bool StoreTable::Locate(const QString &field, const QVariant &value)
{
    const FieldDefinition *definition = m_schema.Field(field);
    if (!m_open || !definition || value.isNull())
        return false;
    const std::optional<QVariant> stored = StoredValue(*definition, value);
    if (!stored)
        return false;
    Cancel();
    return ReadRow(field + QStringLiteral(" = ?"), {*stored});
}

bool StoreTable::LocateKey(qint64 key)
{
    return ReadRow(m_schema.key + QStringLiteral(" = ?"), {QVariant(key)});
}

int StoreTable::RecordCount() const
{
    if (!m_open)
        return 0;
    QSqlQuery query(m_db.Connection());
    query.setForwardOnly(true);
    QVariantList bound;
    if (m_isDetail && m_masterId)
        bound << QVariant(*m_masterId);
    const QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(m_schema.name, MasterCondition());
    if (!query.prepare(sql) || !Bind(query, bound) || !query.next())
        return 0;
    return query.value(0).toInt();
}

void StoreTable::SetCurrent(std::optional<QSqlRecord> row, std::optional<qint64> key)
{
    if (row && m_calcFields)
        m_calcFields(*row);
    m_current = std::move(row);
    m_currentKey = key;
    if (m_afterScroll)
        m_afterScroll();
}

QVariant StoreTable::Value(const QString &field) const
{
    if (!m_current || !m_current->contains(field))
        return {};
    return m_current->value(field);
}

QString StoreTable::AsText(const QString &field) const
{
    const QVariant value = Value(field);
    return value.isNull() ? QString() : value.toString();
}

int StoreTable::AsInteger(const QString &field) const
{
    const QVariant value = Value(field);
    return value.isNull() ? 0 : value.toInt();
}

bool StoreTable::Edit()
{
    Cancel();
    if (!m_open || !m_currentKey) {
        TableError();
        return false;
    }
    m_state = State::Edit;
    return true;
}

bool StoreTable::Append()
{
    Cancel();
    if (!m_open) {
        TableError();
        return false;
    }
    m_state = State::Insert;
    return true;
}

void StoreTable::SetField(const QString &field, const QVariant &value)
{
    if (m_state == State::Browse)
        return;
    const FieldDefinition *definition = m_schema.Field(field);
    const std::optional<QVariant> stored =
        definition && definition->type != FieldType::AutoIncrement ? StoredValue(*definition, value) : std::nullopt;
    if (!stored) {
        m_pendingInvalid = true; // refused when posted, like a value the database refuses
        return;
    }
    m_pending.insert(field, *stored);
}

bool StoreTable::Post()
{
    if (m_state == State::Browse)
        return m_open;
    if (m_pendingInvalid) {
        TableError();
        return false;
    }
    if (m_state == State::Edit) {
        const qint64 key = *m_currentKey;
        if (!PostEdit()) {
            TableError();
            return false;
        }
        Cancel();
        if (!LocateKey(key))
            First();
        return true;
    }
    const std::optional<qint64> key = PostInsert();
    if (!key) {
        TableError();
        return false;
    }
    Cancel();
    if (!LocateKey(*key))
        First();
    return true;
}

bool StoreTable::PostEdit()
{
    if (m_pending.isEmpty())
        return true;
    QStringList assignments;
    QVariantList values;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        assignments << it.key() + QStringLiteral(" = ?");
        values << it.value();
    }
    values << QVariant(*m_currentKey);
    QSqlQuery query(m_db.Connection());
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                            .arg(m_schema.name, assignments.join(QStringLiteral(", ")), m_schema.key);
    if (!query.prepare(sql) || !Bind(query, values)) {
        m_lastError = query.lastError().text();
        return false;
    }
    // A row another station has removed in the meantime cannot take the change.
    return query.numRowsAffected() == 1;
}

std::optional<qint64> StoreTable::PostInsert()
{
    QSqlQuery query(m_db.Connection());
    query.setForwardOnly(true);
    QString sql;
    QVariantList values;
    if (m_pending.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2").arg(m_schema.name, m_schema.key);
    } else {
        QStringList placeholders;
        for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
            placeholders << QStringLiteral("?");
            values << it.value();
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                  .arg(m_schema.name, m_pending.keys().join(QStringLiteral(", ")),
                       placeholders.join(QStringLiteral(", ")), m_schema.key);
    }
    if (!query.prepare(sql) || !Bind(query, values) || !query.next()) {
        m_lastError = query.lastError().text();
        return std::nullopt;
    }
    const qint64 key = query.value(0).toLongLong();
    query.finish();
    return key;
}

void StoreTable::Cancel()
{
    m_state = State::Browse;
    m_pending.clear();
    m_pendingInvalid = false;
}

void StoreTable::TableBusy()
{
    ++m_abandonedChanges;
    Cancel();
}

void StoreTable::TableError()
{
    ++m_abandonedChanges;
    Cancel();
    if (m_open) {
        const QString error = m_lastError;
        m_db.Reconnect();
        Close();
        // A server that is away for longer leaves the table open without a row, so that
        // the next change tries the server again instead of finding the table closed.
        if (!Open())
            m_open = true;
        m_lastError = error;
    }
}

std::optional<QVariant> StoreTable::StoredValue(const FieldDefinition &field, const QVariant &value)
{
    if (value.isNull())
        return QVariant();
    bool ok = true;
    switch (field.type) {
    case FieldType::AutoIncrement:
    case FieldType::Integer: {
        const qlonglong number = value.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return QVariant(number);
    }
    case FieldType::Text:
    case FieldType::Memo:
        return QVariant(value.toString());
    case FieldType::FixedText:
        // Padded with blanks the way a fixed-width field holds it, on every engine alike.
        return QVariant(value.toString().leftJustified(field.size, QLatin1Char(' ')));
    case FieldType::Date:
        return StoredMoment<QDate>(value, QStringLiteral("yyyy-MM-dd"));
    case FieldType::Time:
        return StoredMoment<QTime>(value, QStringLiteral("HH:mm:ss"));
    case FieldType::DateTime:
        return StoredMoment<QDateTime>(value, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return std::nullopt;
}
