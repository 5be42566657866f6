#pragma once

#include "StoreAnswer.h"

#include <QString>
#include <QVector>

class MainDB;

// A learner the station offers to choose: the school's visible learners with a name.
struct ChoosableLearner
{
    int id = 0;
    QString name; // "Imię Nazwisko", as the program shows the user
    bool hasPin = false;
};

// The choice of the learner at a station without a command line: the list the window shows
// and the check of the learner's optional PIN (LearnerPin). The choice itself lives in the
// station's state for the rest of the run; the settings' station learner stays the default.
namespace LearnerChoice {

// The visible learners with a surname or a first name, by surname, first name and id.
StoreAnswer<QVector<ChoosableLearner>> Visible(MainDB &db);

enum class Verdict {
    Chosen,   // the learner exists and the PIN is right (or the learner has none)
    WrongPin, // the learner has a PIN and pin is not it
    Unknown,  // no visible learner of the id, or the database did not answer
};
Verdict Check(MainDB &db, int id, const QString &pin);

// "Kursant: Imię Nazwisko", what the banner shows; empty for a learner without a name.
QString BannerText(const QString &name);

} // namespace LearnerChoice
