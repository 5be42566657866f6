#include "ExamSets.h"

#include "Clock.h"
#include "IniDocument.h"

#include <QDir>
#include <QRegularExpression>

#include <limits>

ExamSets::ExamSets(const QString &programFolder, QString categoryCode)
    : m_folder(programFolder)
    , m_code(std::move(categoryCode))
{}

TExamSettings ExamSets::Settings() const
{
    const IniDocument ini = IniDocument::FromFile(m_folder.ExamSettingsFile());
    TExamSettings settings;
    const TExamSettings defaults;
    // Minutes to seconds without overflow: a limit beyond the range of seconds stays at its end.
    const qint64 seconds = qint64(ini.ReadInteger(m_code, QStringLiteral("Czas"), defaults.TimeLimitSeconds / 60)) * 60;
    settings.TimeLimitSeconds =
        int(qBound(qint64(std::numeric_limits<int>::min()), seconds, qint64(std::numeric_limits<int>::max())));
    settings.QuestionCount = ini.ReadInteger(m_code, QStringLiteral("Pytań"), defaults.QuestionCount);
    return settings;
}

int ExamSets::Count() const
{
    QDir folder(m_folder.ExamFolder());
    folder.setNameFilters({m_code + QStringLiteral("_*.txt")});
    // Without QDir::CaseSensitive the mask ignores letter case, as the Windows file system does.
    folder.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // As many digits as the largest set number has.
    const QRegularExpression pattern(
        QRegularExpression::escape(m_code)
        + QStringLiteral("_[0-9]{1,%1}\\.txt").arg(QString::number(LargestSetNumber).size()));
    int count = 0;
    for (const QString &name : folder.entryList()) {
        if (pattern.match(name).hasMatch())
            ++count;
    }
    return count;
}

TDrawnSet ExamSets::Draw(RandomSource &random) const
{
    TDrawnSet set;
    set.SetNumber = random.Below(Count()) + 1;
    set.FileName = FileName(set.SetNumber);
    return set;
}

QString ExamSets::FileName(int setNumber) const
{
    return m_code + QLatin1Char('_') + QString::number(setNumber) + QStringLiteral(".txt");
}

QString ExamSets::FilePath(int setNumber) const
{
    return m_folder.ExamSetFile(FileName(setNumber));
}

std::vector<ExamSets::NumberedFile> ExamSets::NeverDrawn() const
{
    const int count = Count();
    const QRegularExpression numbered(QStringLiteral("^%1_([0-9]+)\\.txt$").arg(QRegularExpression::escape(m_code)),
                                      QRegularExpression::CaseInsensitiveOption);
    std::vector<NumberedFile> files;
    for (const QString &name : QDir(m_folder.ExamFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QRegularExpressionMatch match = numbered.match(name);
        if (!match.hasMatch())
            continue;
        // Any number of digits: a number too long to convert is above the largest one too.
        const QString digits = match.captured(1);
        bool ok = false;
        const qint64 number = digits.toLongLong(&ok);
        const NumberedFile file{name, ok ? std::min<qint64>(number, LargestSetNumber + 1) : LargestSetNumber + 1};
        if (file.number < 1 || file.number > count || name != FileName(int(file.number)))
            files.push_back(file);
    }
    return files;
}

TExamSettings CzytajUstawienia(const QString &programFolder, const QString &code)
{
    return ExamSets(programFolder, code).Settings();
}

int CountSetFiles(const QString &programFolder, const QString &code)
{
    return ExamSets(programFolder, code).Count();
}

TDrawnSet LosujZestaw(const QString &programFolder, const QString &code, RandomSource &random)
{
    return ExamSets(programFolder, code).Draw(random);
}
