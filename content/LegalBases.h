#pragma once

#include "IniDocument.h"

#include <QString>

// The legal bases of the questions, "Dane/Nauka/[EN_|DE_]Podstawy.ini": in the section
// "Podstawy", "Podst<number>" holds the basis of question <number>, one line of text. The
// learning screen shows it, the content checker requires one for every question, the review
// sheet prints it.
class LegalBases
{
public:
    LegalBases() = default;
    static LegalBases Read(IniDocument bases);
    // A missing or unreadable file reads as no bases.
    static LegalBases ReadFile(const QString &path);

    // The basis of the question; empty when it has none.
    QString Of(const QString &question) const;
    bool Has(const QString &question) const { return !Of(question).isEmpty(); }

private:
    IniDocument m_bases;
};
