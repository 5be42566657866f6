#include "ExamEnd.h"

#include "ResultSheet.h"

#include <Clock.h>
#include <DataFiles.h>
#include <DataFolder.h>
#include <Database.h>
#include <LearnerRecord.h>
#include <ResultExport.h>
#include <RoomConfig.h>

#include <QDir>

ExamEnd::ExamEnd(Database &db, ExamEndFolders folders, const Clock &clock, RandomSource &random, ExamEndScreen &screen)
    : m_db(db)
    , m_folders(std::move(folders))
    , m_clock(clock)
    , m_random(random)
    , m_screen(screen)
{}

QString ExamEnd::FinalMessage(int wrong)
{
    return QStringLiteral("Egzamin został zakończony. Liczba odpowiedzi błędnych: %1.").arg(wrong);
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

    // Kept first: the preview may never return.
    bool stored = false;
    if (config.value.HasOrganisedExam()) {
        stored = OnDatabase([&] {
            const bool done = m_db.StoreExamResult(config.value.egzaminId, outcome.userId, m_clock.Now(),
                                                   m_report.sheet, outcome.WrongCount(), outcome.Passed());
            m_report.databaseBusy = !done && m_db.LastStatus() == StoreStatus::Busy;
            return done;
        });
    }
    if (stored)
        m_report.kept = ExamEndReport::Kept::Database;
    else
        Export(m_report, m_report.databaseBusy, outcome.userId);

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
