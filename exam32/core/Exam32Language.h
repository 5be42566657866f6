#pragma once

#include "Exam32Bank.h"

#include <QString>

#include <vector>

// The languages a learner may read the questions of today's exam form in. The bank keeps a
// translation beside the Polish text under a key suffix ("text.en", "a.uk", ...).
struct Exam32Language
{
    QString code; // "pl", "en", "de", "uk": the suffix of the bank's keys ("pl" has none)
    QString name; // as the learner picks it: "Polski", "English", "Deutsch", "Українська"

    static const std::vector<Exam32Language> &All();
    static Exam32Language Polish();
    // The language of a code; Polish for one the form does not offer.
    static Exam32Language FromCode(const QString &code);
};

// The texts of one question as shown: in the chosen language when the bank has the whole
// question in it (the text, and for a specialist question all three answers), otherwise the
// Polish ones, so that a question is never shown half translated.
struct Exam32Texts
{
    QString text;
    QString a, b, c;
    bool translated = false; // false: the Polish texts (also when Polish was chosen)

    static Exam32Texts Of(const Exam32Question &question, const QString &languageCode);
};
