#include "ExamEnd.h"

#include "ExamRules.h"

#include "ResultSheet.h"

#include <Clock.h>
#include <DataFiles.h>
#include <DataFolder.h>
#include <Database.h>
#include <LearnerRecord.h>
#include <ResultExport.h>
#include <RoomConfig.h>

#include <AnswerLog.h>

#include <QDir>

namespace {

// The exam's verdicts for the learner's history, given at its end. The exam keeps verdicts,
// not marks: the answer given stays empty. Lines without a question number are left out.
std::vector<AnswerRecord> AnswersOf(const ExamOutcome &outcome, const QDateTime &when)
{
    std::vector<AnswerRecord> answers;
    for (int i = 0; i < outcome.questionNumbers.size() && i < static_cast<int>(outcome.right.size()); ++i) {
        bool isNumber = false;
        const int number = outcome.questionNumbers.at(i).trimmed().toInt(&isNumber);
        if (isNumber)
            answers.push_back(
                {outcome.userId, AnswerLog::Classic, number, AnswerLog::Exam, QString(), outcome.right[i], when});
    }
    return answers;
}

} // namespace

ExamEnd::ExamEnd(Database &db, ExamEndFolders folders, const Clock &clock, RandomSource &random, ExamEndScreen &screen)
    : m_db(db)
    , m_folders(std::move(folders))
    , m_clock(clock)
    , m_random(random)
    , m_screen(screen)
{}

QString ExamEnd::FinalMessage(int wrong)
{
    return QStringLiteral("Egzamin został zakończony. Liczba odpowiedzi błędnych: %1.\n%2")
        .arg(wrong)
        .arg(ExamRules::Verdict(wrong));
}

QString ExamEnd::NotStoredMessage(const QString &file)
{
    const QString notStored = QStringLiteral("Nie udało się zapisać wyniku w bazie danych egzaminu.");
    if (file.isEmpty())
        return notStored + QStringLiteral(" Arkusza nie zapisano także w pliku: zgłoś to egzaminatorowi.");
    return notStored
        + QStringLiteral(" Arkusz zapisano w pliku %1; szkoła doda go do egzaminu poleceniem vialto-admin results "
                         "import.")
              .arg(QDir::toNativeSeparators(file));
}

QString ExamEnd::NoTemplateMessage(const QString &templateInProgramFolder)
{
    return SheetText::NoTemplateMessage(templateInProgramFolder);
}

// Runs one step on the database unless an earlier one waited in vain; the step answers
// whether it was busy. Nothing (the default value) when skipped.
template <class Step>
auto ExamEnd::OnDatabase(Step step)
{
    using Answer = decltype(step());
    if (m_report.databaseBusy)
        return Answer{};
    m_screen.Waiting(true);
    Answer answer = step();
    m_screen.Waiting(false);
    return answer;
}

void ExamEnd::RecordSet(const ExamOutcome &outcome)
{
    m_report = {};
    OnDatabase([&] {
        m_report.setRecorded = m_db.SaveExamSet(outcome.userId, outcome.category.Index(), outcome.setNumber);
        m_report.databaseBusy = m_db.LastStatus() == StoreStatus::Busy;
        return 0;
    });
}

ExamEndReport ExamEnd::KeepResult(const ExamOutcome &outcome)
{
    const QString templatePath = DataFolder(m_folders.programFolder).ResultSheetTemplate(outcome.category.Code());
    std::optional<QByteArray> sheetTemplate = DataFiles::Read(templatePath, DataFiles::Kind::Page);
    if (sheetTemplate && !ResultSheet::IsTemplateText(*sheetTemplate))
        sheetTemplate.reset();

    ResultSheetData data;
    data.categoryCode = outcome.category.Code();
    data.categoryName = outcome.category.Name();
    data.date = outcome.finishedAt.date();
    data.questionNumbers = outcome.questionNumbers;
    data.right = outcome.right;
    const StoreAnswer<std::optional<LearnerRecord>> learner = OnDatabase([&] {
        StoreAnswer<std::optional<LearnerRecord>> read = LearnerRecord::Read(m_db.Connection(), outcome.userId);
        m_report.databaseBusy = read.status == StoreStatus::Busy;
        return read;
    });
    if (learner.value) {
        data.rejestr = learner.value->rejestr;
        data.pesel = learner.value->pesel;
        data.nazwisko = learner.value->nazwisko;
        data.imie = learner.value->imie;
    }
    m_report.standIn = !sheetTemplate;
    m_report.sheet =
        sheetTemplate ? ResultSheet::Fill(ResultSheet::FromTemplate(*sheetTemplate), data) : ResultSheet::StandIn(data);

    const StoreAnswer<RoomConfig> config = OnDatabase([&] {
        StoreAnswer<RoomConfig> read = RoomConfig::Read(m_db.Connection());
        m_report.databaseBusy = read.status == StoreStatus::Busy;
        return read;
    });

    if (m_report.standIn)
        m_screen.Tell(QStringLiteral("Egzamin"),
                      NoTemplateMessage(QDir(m_folders.programFolder).relativeFilePath(templatePath)));

    // Kept first: the preview may never return. The answers go with the result (one
    // transaction), or on their own where the result is not kept in the database.
    const std::vector<AnswerRecord> answers = AnswersOf(outcome, outcome.finishedAt);
    bool stored = false;
    if (config.value.HasOrganisedExam()) {
        stored = OnDatabase([&] {
            const bool done = m_db.StoreExamResult(config.value.egzaminId, outcome.userId, m_clock.Now(),
                                                   m_report.sheet, outcome.WrongCount(), outcome.Passed(), answers);
            m_report.databaseBusy = !done && m_db.LastStatus() == StoreStatus::Busy;
            return done;
        });
    }
    if (stored) {
        m_report.kept = ExamEndReport::Kept::Database;
    } else {
        Export(m_report, m_report.databaseBusy, outcome.userId);
        // The organised exam lacks this result: the school must know where its sheet is.
        if (config.value.HasOrganisedExam())
            m_screen.Tell(QStringLiteral("Egzamin"), NotStoredMessage(m_report.file));
    }
    if (!stored) {
        OnDatabase([&] {
            m_report.answersKept = AnswerLog::Record(m_db.Connection(), answers) == StoreStatus::Done;
            return 0;
        });
    } else {
        m_report.answersKept = true;
    }

    if (config.Ok() && config.value.Prints()) {
        m_screen.Print(m_report.sheet);
        m_report.printed = true;
    }
    return m_report;
}

void ExamEnd::Export(ExamEndReport &report, bool fallbackAtOnce, int userId)
{
    const ResultExport::Result exported = ResultExport::Export(
        ResultSheet::ToCp1250(report.sheet), userId, m_folders.exportFolder, m_folders.programFolder, m_clock, m_random,
        [this](const QString &caption, const QString &message) { m_screen.Tell(caption, message); },
        fallbackAtOnce ? ResultExport::Start::Fallback : ResultExport::Start::ExportFolder);
    report.file = exported.path;
    switch (exported.outcome) {
    case ResultExport::Outcome::ExportFolder:
        report.kept = ExamEndReport::Kept::ExportFolder;
        break;
    case ResultExport::Outcome::Fallback:
        report.kept = ExamEndReport::Kept::Fallback;
        break;
    case ResultExport::Outcome::Lost:
        report.kept = ExamEndReport::Kept::Lost;
        break;
    }
}
