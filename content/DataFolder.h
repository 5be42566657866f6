#pragma once

#include "Language.h"

#include <QString>

// Where each file of the data folder "Dane/" of a program folder lives. Every screen and
// tool that reads the data asks here, so the layout is written once.
class DataFolder
{
public:
    // programFolder ends in a path separator.
    explicit DataFolder(QString programFolder);

    const QString &ProgramFolder() const { return m_programFolder; }
    QString Root() const; // "Dane/"

    // Exam: settings, question sets, result-sheet templates, sounds.
    QString ExamFolder() const;                                     // "Dane/Egzamin/"
    QString ExamSettingsFile() const;                               // "Dane/Egzamin/Info.ini"
    QString ExamSetFile(const QString &fileName) const;             // "Dane/Egzamin/<fileName>"
    QString ResultSheetTemplate(const QString &categoryCode) const; // "Dane/Wydruki/<code>.html"
    QString PassedSound() const;                                    // "Dane/dobrze.wav"
    QString FailedSound() const;                                    // "Dane/zle.wav"

    // Today's exam form: our own bank and the catalogue a school imports, each a folder
    // with "pytania.txt" and "media/" (docs/exam32.md).
    QString Exam32Folder() const;    // "Dane/Egzamin32/"
    QString CatalogueFolder() const; // "Dane/Katalog/"

    // Learning: the section list, the sections' set files, the legal bases.
    QString LearnFolder() const;                         // "Dane/Nauka/"
    QString SectionListFile(Language language) const;    // "Dane/Nauka/[EN_|DE_]Działy.ini"
    QString LearnSetFile(const QString &fileName) const; // "Dane/Nauka/<fileName>", a plain name only
    // A name of a file of a folder itself: no "/", "\\" or ":", not "." or "..".
    static bool IsPlainFileName(const QString &name);
    QString LegalBasisFile(Language language) const; // "Dane/Nauka/[EN_|DE_]Podstawy.ini"

    // Rule hints: which rules explain which question, and the page they are shown in.
    QString HintMapFile() const;      // "Dane/Zasady/Zasady.ini"
    QString HintTemplateFile() const; // "Dane/Zasady/Zasady.html"

    // The advert pages and their files.
    QString AdvertFolder() const;    // "Dane/Reklama/"
    QString AdvertStartPage() const; // "Dane/Reklama/Reklama.html"

private:
    QString m_programFolder;
};
