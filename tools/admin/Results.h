#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

#include <optional>

class SchoolDatabase;

// One stored result (a row of wyniki) with the learner it belongs to as the learners table
// has them now.
struct StoredResult
{
    qint64 id = 0;
    int egzaminId = 0;
    int userId = 0;
    QString imie;
    QString nazwisko;
    QString pesel;
    QString rejestr;
    QDateTime dataGodz;
    std::optional<int> bledne; // unknown on results stored before the database kept it
    std::optional<bool> zdany;
    // Today's exam form: the points won and the form ("2013"); unknown and empty on the
    // classic exam's results and on results stored before the database kept them.
    std::optional<int> punkty;
    QString forma;
    QString wynik; // the result sheet (HTML)

    // "pozytywny", "negatywny" or "nieznany".
    QString Verdict() const;
    // Whether the result is one of today's exam form.
    bool IsExam32() const { return !forma.isEmpty(); }
};

// The stored results, as the tool lists and exports them.
class Results
{
public:
    explicit Results(SchoolDatabase &db);

    // Every result (of one organised exam when exam is given), by exam, time and row; the
    // sheets themselves only when withSheets.
    QVector<StoredResult> List(std::optional<int> exam, bool withSheets);

private:
    SchoolDatabase &m_db;
};
