#include "Learners.h"

#include "AdminFailure.h"
#include "Pesel.h"
#include "SchoolDatabase.h"
#include "SheetRedaction.h"

#include <AnswerLog.h>
#include <ResultSheet.h>

#include <SchemaUpgrade.h>
#include <StoreTable.h>
#include <TableSchema.h>
#include <UserLogin.h>
#include <WriteTransaction.h>

#include <QSqlQuery>

#include <algorithm>

namespace {

const char *const kPersonalFields[] = {"imie", "nazwisko", "pesel", "rejestr"};

QString FieldName(const char *field)
{
    return QString::fromLatin1(field);
}

// "Imię (--imie)": how a refusal names the field, by its caption and its flag.
QString Named(const QString &field)
{
    return QStringLiteral("%1 (--%2)").arg(TableSchema::Uzytkownicy().Field(field)->caption, field);
}

std::optional<QString> CheckedText(const std::optional<QString> &value, const QString &field,
                                   const LearnerLimits &limits)
{
    if (!value)
        return std::nullopt;
    const QString text = value->trimmed();
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            throw AdminFailure(
                QStringLiteral("%1: znaki sterujące są niedozwolone; nic nie zapisano").arg(Named(field)));
    }
    // Counted in characters, as the database counts them and the sheet fills its boxes: a
    // pair of UTF-16 units is one.
    const LearnerLimits::Limit limit = limits.Of(field);
    const qsizetype characters = text.toUcs4().size();
    if (characters > limit.characters)
        throw AdminFailure(QStringLiteral("%1: najwyżej %2 znaków%3, podano %4; nic nie zapisano")
                               .arg(Named(field))
                               .arg(limit.characters)
                               .arg(!limit.boxes ? QString()
                                        : limit.sheet.isEmpty()
                                        ? QStringLiteral(" (tyle kratek ma arkusz wyników)")
                                        : QStringLiteral(" (tyle kratek ma arkusz wyników %1)").arg(limit.sheet))
                               .arg(characters));
    return text;
}

// A value for the database: an empty text is stored as no value.
QVariant Stored(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

Learner LearnerFrom(const QSqlQuery &query)
{
    Learner learner;
    learner.id = query.value(0).toInt();
    learner.imie = query.value(1).toString();
    learner.nazwisko = query.value(2).toString();
    learner.pesel = query.value(3).toString();
    learner.rejestr = query.value(4).toString();
    learner.dataZalozenia = QDate::fromString(query.value(5).toString().left(10), Qt::ISODate);
    learner.widoczny = query.value(6).toString().trimmed();
    return learner;
}

const QString kSelectLearner =
    QStringLiteral("SELECT id, imie, nazwisko, pesel, rejestr, data_zalozenia, widoczny FROM uzytkownicy");

// The boxes "<!-- <letter>1 -->&nbsp;" onwards that the sheet fills for a field: as many as
// follow each other from 1.
int Boxes(const QByteArray &sheetTemplate, char letter)
{
    int boxes = 0;
    while (sheetTemplate.contains(QByteArray("<!-- ") + letter + QByteArray::number(boxes + 1) + " -->&nbsp;"))
        ++boxes;
    return boxes;
}

QString SurnameMissing()
{
    return QStringLiteral("%1: kursant musi mieć nazwisko; nic nie zapisano").arg(Named(QStringLiteral("nazwisko")));
}

} // namespace

LearnerLimits LearnerLimits::Sheet()
{
    LearnerLimits limits;
    const QPair<const char *, int> boxes[] = {{"imie", ResultSheet::ImieBoxes},
                                              {"nazwisko", ResultSheet::NazwiskoBoxes},
                                              {"pesel", ResultSheet::PeselBoxes},
                                              {"rejestr", ResultSheet::RejestrBoxes}};
    for (const auto &[field, count] : boxes) {
        const int schema = TableSchema::Uzytkownicy().Field(FieldName(field))->size;
        limits.fields.insert(FieldName(field), {std::min(schema, count), count < schema, QString()});
    }
    return limits;
}

LearnerLimits LearnerLimits::FromTemplates(const QVector<QPair<QString, QByteArray>> &templates)
{
    LearnerLimits limits = Sheet();
    // The letters of the boxes, as ResultSheet fills them.
    const QPair<const char *, char> letters[] = {{"imie", 'I'}, {"nazwisko", 'N'}, {"pesel", 'P'}, {"rejestr", 'R'}};
    for (const auto &[name, text] : templates) {
        for (const auto &[field, letter] : letters) {
            const int boxes = Boxes(text, letter);
            Limit &limit = limits.fields[FieldName(field)];
            if (boxes > 0 && boxes < limit.characters)
                limit = {boxes, true, name};
        }
    }
    return limits;
}

LearnerLimits::Limit LearnerLimits::Of(const QString &field) const
{
    return fields.value(field);
}

LearnerInput LearnerInput::Checked(const QDate &today, const LearnerLimits &limits) const
{
    LearnerInput checked;
    checked.imie = CheckedText(imie, QStringLiteral("imie"), limits);
    checked.nazwisko = CheckedText(nazwisko, QStringLiteral("nazwisko"), limits);
    if (checked.nazwisko && checked.nazwisko->isEmpty())
        throw AdminFailure(SurnameMissing());
    checked.pesel = CheckedText(pesel, QStringLiteral("pesel"), limits);
    checked.rejestr = CheckedText(rejestr, QStringLiteral("rejestr"), limits);
    if (checked.pesel && !checked.pesel->isEmpty()) {
        if (const std::optional<QString> problem = Pesel::Problem(*checked.pesel, today))
            throw AdminFailure(
                QStringLiteral("%1: %2; nic nie zapisano").arg(Named(QStringLiteral("pesel")), *problem));
    }
    return checked;
}

QString Learner::Login() const
{
    return CalculatedLogin(id, imie, nazwisko).toString();
}

Learners::Learners(SchoolDatabase &db)
    : m_db(db)
{}

QVector<Learner> Learners::List()
{
    QSqlQuery query = m_db.Run(kSelectLearner + QStringLiteral(" ORDER BY nazwisko NULLS FIRST, imie NULLS FIRST, id"));
    QVector<Learner> learners;
    while (query.next())
        learners.append(LearnerFrom(query));
    return learners;
}

std::optional<Learner> Learners::Find(int id)
{
    QSqlQuery query = m_db.Run(kSelectLearner + QStringLiteral(" WHERE id = ?"), {id});
    if (!query.next())
        return std::nullopt;
    return LearnerFrom(query);
}

Learner Learners::Get(int id)
{
    const std::optional<Learner> learner = Find(id);
    if (!learner)
        throw AdminFailure(QStringLiteral("nie ma kursanta nr %1; nic nie zmieniono").arg(id));
    return *learner;
}

int Learners::ResultCount(int id)
{
    return m_db.Scalar(QStringLiteral("SELECT count(*) FROM wyniki WHERE user_id = ?"), {id}).value_or(0).toInt();
}

void Learners::RefuseTakenRegister(const QString &rejestr, int id)
{
    if (rejestr.isEmpty())
        return;
    const std::optional<QVariant> other = m_db.Scalar(
        QStringLiteral("SELECT id FROM uzytkownicy WHERE rejestr = ? AND id <> ? ORDER BY id LIMIT 1"), {rejestr, id});
    if (other && !other->isNull())
        throw AdminFailure(QStringLiteral("%1: numer „%2” ma już kursant nr %3; nic nie zapisano")
                               .arg(Named(QStringLiteral("rejestr")), rejestr)
                               .arg(other->toInt()));
}

int Learners::Add(const LearnerInput &input, const QDate &today, const LearnerLimits &limits)
{
    const LearnerInput checked = input.Checked(today, limits);
    if (!checked.nazwisko)
        throw AdminFailure(SurnameMissing());
    const FieldDefinition &widoczny = *TableSchema::Uzytkownicy().Field(QStringLiteral("widoczny"));
    WriteTransaction transaction(m_db.Connection());
    if (!transaction.Started())
        throw AdminFailure(QStringLiteral("baza danych odmówiła: %1").arg(transaction.Error()));
    RefuseTakenRegister(checked.rejestr.value_or(QString()), 0);
    QSqlQuery query =
        m_db.Run(QStringLiteral("INSERT INTO uzytkownicy (imie, nazwisko, pesel, rejestr, data_zalozenia, widoczny) "
                                "VALUES (?, ?, ?, ?, ?, ?) RETURNING id"),
                 {Stored(checked.imie.value_or(QString())), Stored(checked.nazwisko.value_or(QString())),
                  Stored(checked.pesel.value_or(QString())), Stored(checked.rejestr.value_or(QString())),
                  today.toString(Qt::ISODate), *StoreTable::StoredValue(widoczny, QStringLiteral("yes"))});
    if (!query.next())
        throw AdminFailure(QStringLiteral("baza danych nie podała numeru nowego kursanta"));
    const int id = query.value(0).toInt();
    query.finish();
    if (!transaction.Commit())
        throw AdminFailure(QStringLiteral("baza danych odmówiła: %1").arg(transaction.Error()));
    return id;
}

void Learners::Edit(int id, const LearnerInput &input, const QDate &today, const LearnerLimits &limits)
{
    const LearnerInput checked = input.Checked(today, limits);
    QStringList assignments;
    QVariantList values;
    const std::optional<QString> given[] = {checked.imie, checked.nazwisko, checked.pesel, checked.rejestr};
    for (int i = 0; i < 4; ++i) {
        if (!given[i])
            continue;
        assignments << FieldName(kPersonalFields[i]) + QStringLiteral(" = ?");
        values << Stored(*given[i]);
    }
    WriteTransaction transaction(m_db.Connection());
    if (!transaction.Started())
        throw AdminFailure(QStringLiteral("baza danych odmówiła: %1").arg(transaction.Error()));
    Get(id);
    if (checked.rejestr)
        RefuseTakenRegister(*checked.rejestr, id);
    if (assignments.isEmpty())
        return;
    // Field names come from the fixed list above; every value is bound.
    m_db.Run(QStringLiteral("UPDATE uzytkownicy SET %1 WHERE id = ?").arg(assignments.join(QStringLiteral(", "))),
             values << id);
    if (!transaction.Commit())
        throw AdminFailure(QStringLiteral("baza danych odmówiła: %1").arg(transaction.Error()));
}

void Learners::SetPin(int id, const QString &pinHash)
{
    WriteTransaction transaction(m_db.Connection());
    if (!transaction.Started())
        throw AdminFailure(QStringLiteral("baza danych odmówiła: %1").arg(transaction.Error()));
    Get(id);
    m_db.Run(QStringLiteral("UPDATE uzytkownicy SET %1 = ? WHERE id = ?")
                 .arg(QLatin1String(SchemaUpgrade::LearnerPinColumn)),
             {Stored(pinHash), id});
    if (!transaction.Commit())
        throw AdminFailure(QStringLiteral("baza danych odmówiła: %1").arg(transaction.Error()));
}

Learners::Forgotten Learners::Forget(int id, const QVector<QByteArray> &templates)
{
    QVector<SheetRedaction> redactions;
    for (const QByteArray &sheetTemplate : templates)
        redactions.append(SheetRedaction::FromTemplate(sheetTemplate));

    if (m_db.Engine() == DatabaseEngine::Sqlite) {
        // The old texts are overwritten in the file, not only let go.
        m_db.Run(QStringLiteral("PRAGMA secure_delete = ON"));
    }
    WriteTransaction transaction(m_db.Connection());
    if (!transaction.Started())
        throw AdminFailure(QStringLiteral("baza danych odmówiła: %1").arg(transaction.Error()));
    const Learner learner = Get(id);
    // What must not be read in a sheet afterwards; very short values would be found in any
    // sheet's other texts.
    QStringList traces;
    for (const QString &value : {learner.imie, learner.nazwisko, learner.pesel, learner.rejestr}) {
        const QString visible = SheetRedaction::VisibleText(value);
        if (visible.size() >= 3)
            traces << visible;
    }

    Forgotten forgotten;
    // The numbers of the learner's sheets first, then one sheet at a time: a learner may have
    // thousands of sheets, which are never all held at once.
    QVector<qint64> sheetIds;
    {
        QSqlQuery query = m_db.Run(QStringLiteral("SELECT id FROM wyniki WHERE user_id = ? ORDER BY id"), {id});
        while (query.next())
            sheetIds.append(query.value(0).toLongLong());
    }
    for (const qint64 resultId : sheetIds) {
        QString sheet;
        {
            QSqlQuery query = m_db.Run(QStringLiteral("SELECT wynik FROM wyniki WHERE id = ?"), {resultId});
            if (query.next())
                sheet = query.value(0).toString();
        }
        if (sheet.isEmpty())
            continue;
        std::optional<QString> redacted;
        for (const SheetRedaction &redaction : redactions) {
            redacted = redaction.Redact(sheet);
            if (redacted)
                break;
        }
        if (redacted) {
            const QString visible = SheetRedaction::VisibleText(*redacted);
            for (const QString &trace : traces) {
                if (visible.contains(trace, Qt::CaseInsensitive))
                    redacted.reset();
            }
        }
        if (redacted)
            ++forgotten.sheetsCleaned;
        else
            ++forgotten.sheetsReplaced;
        m_db.Run(QStringLiteral("UPDATE wyniki SET wynik = ? WHERE id = ?"),
                 {redacted.value_or(SheetRedaction::StandIn()), resultId});
    }
    const FieldDefinition &widoczny = *TableSchema::Uzytkownicy().Field(QStringLiteral("widoczny"));
    m_db.Run(QStringLiteral("UPDATE uzytkownicy SET imie = NULL, nazwisko = NULL, pesel = NULL, rejestr = NULL, "
                            "widoczny = ? WHERE id = ?"),
             {*StoreTable::StoredValue(widoczny, QStringLiteral("no")), id});
    // Every answer the learner gave goes too (the database is upgraded when opened).
    QString answersError;
    if (!AnswerLog::Forget(m_db.Connection(), id, &answersError))
        throw AdminFailure(QStringLiteral("baza danych odmówiła: %1").arg(answersError));
    if (!transaction.Commit())
        throw AdminFailure(QStringLiteral("baza danych odmówiła: %1").arg(transaction.Error()));
    return forgotten;
}
