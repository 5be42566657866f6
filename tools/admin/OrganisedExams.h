#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>

class SchoolDatabase;
struct RoomConfig;

// One row of lista_egzaminow.
struct OrganisedExam
{
    int id = 0;
    QDate data;
    QTime godzina;
    QString nazwa;
    int uczestnikow = 0;
};

// The organised exams of lista_egzaminow and the settings of config that the stations read
// at the end of every exam: which organised exam their results belong to (egzamin_id, none
// below 1: results are exported to files) and whether every sheet is printed (wydruk). The
// first config row is the one that counts; an empty config gets one.
class OrganisedExams
{
public:
    explicit OrganisedExams(SchoolDatabase &db);

    // Every organised exam, by date, hour and name.
    QVector<OrganisedExam> List();
    // The exam the stations store results under now, or 0.
    int Current();
    bool Exists(int id);

    // A new organised exam with no participants yet, made the current one; its id. The
    // name is checked against its field (and the config's) first.
    int Open(const QString &nazwa, const QDate &data, const QTime &godzina);
    // No organised exam any more: the stations export results to files again.
    void Close();
    // "yes" or "no" in wydruk.
    void SetPrinting(bool on);

private:
    RoomConfig Config();
    void SetConfig(const RoomConfig &config);

    SchoolDatabase &m_db;
};
