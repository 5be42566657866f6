#pragma once

#include <QDate>
#include <QString>
#include <QVector>

#include <optional>

class SchoolDatabase;

// A learner's personal data as the school gives it on the command line; a field not given
// is left as it is (edit) or empty (add).
struct LearnerInput
{
    std::optional<QString> imie;
    std::optional<QString> nazwisko;
    std::optional<QString> pesel;
    std::optional<QString> rejestr;

    // Trims the given values and checks them against the fields of uzytkownicy: the
    // lengths of the schema, no control characters, and a PESEL (when one is given; a
    // learner may have none) of 11 digits with its check digit and a real birth date. Throws
    // AdminFailure naming the first field refused.
    LearnerInput Checked(const QDate &today) const;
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

    // A new learner entered today, visible; its id.
    int Add(const LearnerInput &input, const QDate &today);
    void Edit(int id, const LearnerInput &input, const QDate &today);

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
    SchoolDatabase &m_db;
};
