#include "ExamSets.h"

#include "IniDocument.h"

#include <QDir>
#include <QRegularExpression>

#include <chrono>
#include <random>

QString ExamFolder(const QString &programFolder)
{
    return programFolder + QStringLiteral("Dane/Egzamin/");
}

TExamSettings CzytajUstawienia(const QString &programFolder, const QString &code)
{
    const IniDocument ini = IniDocument::FromFile(ExamFolder(programFolder) + QStringLiteral("Info.ini"));
    TExamSettings settings;
    const TExamSettings defaults;
    settings.TimeLimitSeconds = ini.ReadInteger(code, QStringLiteral("Czas"), defaults.TimeLimitSeconds / 60) * 60;
    settings.QuestionCount = ini.ReadInteger(code, QStringLiteral("Pytań"), defaults.QuestionCount);
    return settings;
}

int CountSetFiles(const QString &programFolder, const QString &code)
{
    QDir folder(ExamFolder(programFolder));
    folder.setNameFilters({code + QStringLiteral("_*.txt")});
    // Without QDir::CaseSensitive the mask ignores letter case, as the Windows file system does.
    folder.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const QRegularExpression pattern(QRegularExpression::escape(code) + QStringLiteral("_[0-9]{1,2}\\.txt"));
    int count = 0;
    for (const QString &name : folder.entryList()) {
        if (pattern.match(name).hasMatch())
            ++count;
    }
    return count;
}

std::uint64_t ClockSeed()
{
    return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

TDrawnSet LosujZestaw(const QString &programFolder, const QString &code, const SeedSource &seedSource)
{
    const int count = CountSetFiles(programFolder, code);
    std::mt19937_64 engine(seedSource());
    int r = 0;
    if (count > 0)
        r = std::uniform_int_distribution<int>(0, count - 1)(engine);
    TDrawnSet set;
    set.SetNumber = r + 1;
    set.FileName = code + QLatin1Char('_') + QString::number(set.SetNumber) + QStringLiteral(".txt");
    return set;
}
