#include "DataFolder.h"

DataFolder::DataFolder(QString programFolder)
    : m_programFolder(std::move(programFolder))
{}

QString DataFolder::Root() const
{
    return m_programFolder + QStringLiteral("Dane/");
}

QString DataFolder::ExamFolder() const
{
    return Root() + QStringLiteral("Egzamin/");
}

QString DataFolder::ExamSettingsFile() const
{
    return ExamFolder() + QStringLiteral("Info.ini");
}

QString DataFolder::ExamSetFile(const QString &fileName) const
{
    return ExamFolder() + fileName;
}

QString DataFolder::ResultSheetTemplate(const QString &categoryCode) const
{
    return Root() + QStringLiteral("Wydruki/") + categoryCode + QStringLiteral(".html");
}

QString DataFolder::Exam32Folder() const
{
    return Root() + QStringLiteral("Egzamin32/");
}

QString DataFolder::CatalogueFolder() const
{
    return Root() + QStringLiteral("Katalog/");
}

QString DataFolder::PassedSound() const
{
    return Root() + QStringLiteral("dobrze.wav");
}

QString DataFolder::FailedSound() const
{
    return Root() + QStringLiteral("zle.wav");
}

QString DataFolder::LearnFolder() const
{
    return Root() + QStringLiteral("Nauka/");
}

QString DataFolder::SectionListFile(Language language) const
{
    return LearnFolder() + Languages::DataFileName(language, QStringLiteral("Działy.ini"));
}

QString DataFolder::LearnSetFile(const QString &fileName) const
{
    // A name with a path would lead anywhere ("../../etc/passwd"); the folder itself is no
    // set file and reads as missing.
    return IsPlainFileName(fileName) ? LearnFolder() + fileName : LearnFolder();
}

bool DataFolder::IsPlainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1Char(':')) && name != QLatin1String(".") && name != QLatin1String("..");
}

QString DataFolder::LegalBasisFile(Language language) const
{
    return LearnFolder() + Languages::DataFileName(language, QStringLiteral("Podstawy.ini"));
}

QString DataFolder::HintMapFile() const
{
    return Root() + QStringLiteral("Zasady/Zasady.ini");
}

QString DataFolder::HintTemplateFile() const
{
    return Root() + QStringLiteral("Zasady/Zasady.html");
}

QString DataFolder::AdvertFolder() const
{
    return Root() + QStringLiteral("Reklama/");
}

QString DataFolder::AdvertStartPage() const
{
    return AdvertFolder() + QStringLiteral("Reklama.html");
}
