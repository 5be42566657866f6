#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

#include <optional>

class SchoolDatabase;

// How many characters each personal field of uzytkownicy may hold: the schema's length
// lowered to the boxes the result sheet fills for it (ResultSheet), and to fewer where a
// template of the program folder has fewer boxes, so that nothing the school enters is cut
// off on a printed or stored sheet.
struct LearnerLimits
{
    struct Limit
    {
        int characters = 0;
        bool boxes = false; // set by the sheet's boxes rather than the schema
        QString sheet;      // the template whose boxes set it, when one did
    };
    QHash<QString, Limit> fields; // by field name: imie, nazwisko, pesel, rejestr

    // The schema's lengths and the sheet's boxes.
    static LearnerLimits Sheet();
    // Sheet(), lowered to the boxes of each template (name, Windows-1250 text) that has
    // boxes for the field ("<!-- N1 -->&nbsp;" onwards, as the sheet is filled).
    static LearnerLimits FromTemplates(const QVector<QPair<QString, QByteArray>> &templates);
    Limit Of(const QString &field) const;
};

// A learner's personal data as the school gives it on the command line; a field not given
// is left as it is (edit) or empty (add).
struct LearnerInput
{
    std::optional<QString> imie;
    std::optional<QString> nazwisko;
    std::optional<QString> pesel;
    std::optional<QString> rejestr;

    // Trims the given values and checks them against the fields of uzytkownicy: the
    // lengths of limits, no control characters, a surname that is not emptied, and a PESEL
    // (when one is given; a learner may have none) of 11 digits with its check digit and a
    // real birth date. Throws AdminFailure naming the first field refused.
    LearnerInput Checked(const QDate &today, const LearnerLimits &limits = LearnerLimits::Sheet()) const;
};

// One row of uzytkownicy.
struct Learner
{
    int id = 0;
    QString imie;
    QString nazwisko;
    QString pesel;
    QString rejestr;
    QDate dataZalozenia;
    QString widoczny;

    QString Login() const; // "imie nazwisko", as the program shows the user
};

// The learners of the school: the rows of uzytkownicy. Each change is one transaction and
// is checked before anything is written, so a refused or failed command changes nothing.
class Learners
{
public:
    explicit Learners(SchoolDatabase &db);

    // Every learner, in the order the program browses them (surname, first name).
    QVector<Learner> List();
    // The learner, or nothing when there is none of the id.
    std::optional<Learner> Find(int id);
    // The learner; throws AdminFailure when there is none of the id.
    Learner Get(int id);
    // The number of results stored for the learner.
    int ResultCount(int id);

    // A new learner entered today, visible; its id. A learner needs a surname, and a register
    // number belongs to one learner only: both refused with AdminFailure, nothing written.
    int Add(const LearnerInput &input, const QDate &today, const LearnerLimits &limits = LearnerLimits::Sheet());
    void Edit(int id, const LearnerInput &input, const QDate &today,
              const LearnerLimits &limits = LearnerLimits::Sheet());
    // Keeps the hash of the learner's new PIN (LearnerPin::Hash), or no PIN when empty.
    void SetPin(int id, const QString &pinHash);

    struct Forgotten
    {
        int sheetsCleaned = 0;  // the personal boxes emptied, the rest of the sheet kept
        int sheetsReplaced = 0; // a sheet no template explains, replaced by a short note
    };
    // Erases the learner's personal data: the fields of uzytkownicy, and the learner's
    // personal data inside every stored result sheet of theirs. The result rows, with their
    // numbers, and every count stay. templates are the result-sheet templates of the
    // program folder (Windows-1250 files), which show where a sheet holds personal data.
    Forgotten Forget(int id, const QVector<QByteArray> &templates);

private:
    // Throws when another learner than id (0: any) has the register number.
    void RefuseTakenRegister(const QString &rejestr, int id);

    SchoolDatabase &m_db;
};
