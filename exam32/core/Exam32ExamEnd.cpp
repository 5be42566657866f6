#include "Exam32ExamEnd.h"

#include "Exam32Answers.h"

#include "Exam32ResultSheet.h"

#include <Category.h>
#include <Clock.h>
#include <DataFiles.h>
#include <DataFolder.h>
#include <Database.h>
#include <LearnerRecord.h>
#include <ResultExport.h>
#include <RoomConfig.h>
#include <SheetText.h>

#include <QDir>

Exam32ExamEnd::Exam32ExamEnd(Database &db, Exam32EndFolders folders, const Clock &clock, RandomSource &random,
                             Exam32EndScreen &screen)
    : m_db(db)
    , m_folders(std::move(folders))
    , m_clock(clock)
    , m_random(random)
    , m_screen(screen)
{}

// Runs one step on the database unless an earlier one waited in vain; the step answers
// whether it was busy. Nothing (the default value) when skipped.
template <class Step>
auto Exam32ExamEnd::OnDatabase(Step step)
{
    using Answer = decltype(step());
    if (m_report.databaseBusy)
        return Answer{};
    m_screen.Waiting(true);
    Answer answer = step();
    m_screen.Waiting(false);
    return answer;
}

Exam32EndReport Exam32ExamEnd::Keep(const Exam32Outcome &outcome, int userId)
{
    m_report = {};
    const Category category = Category::B();
    const QString templatePath = DataFolder(m_folders.programFolder).ResultSheetTemplate(TemplateName());
    std::optional<QByteArray> sheetTemplate = DataFiles::Read(templatePath, DataFiles::Kind::Page);
    if (sheetTemplate && !SheetText::IsTemplateText(*sheetTemplate))
        sheetTemplate.reset();

    const StoreAnswer<std::optional<LearnerRecord>> learner = OnDatabase([&] {
        StoreAnswer<std::optional<LearnerRecord>> read = LearnerRecord::Read(m_db.Connection(), userId);
        m_report.databaseBusy = read.status == StoreStatus::Busy;
        return read;
    });
    SheetText::Person person;
    if (learner.value)
        person = {learner.value->rejestr, learner.value->pesel, learner.value->nazwisko, learner.value->imie};
    const QDate date = (outcome.finishedAt.isValid() ? outcome.finishedAt : m_clock.Now()).date();
    m_report.standIn = !sheetTemplate;
    m_report.sheet = sheetTemplate
        ? Exam32ResultSheet::Make(SheetText::FromTemplate(*sheetTemplate), outcome, person, date, category.Name())
        : Exam32ResultSheet::StandIn(outcome, person, date, category.Name());

    const StoreAnswer<RoomConfig> config = OnDatabase([&] {
        StoreAnswer<RoomConfig> read = RoomConfig::Read(m_db.Connection());
        m_report.databaseBusy = read.status == StoreStatus::Busy;
        return read;
    });

    if (m_report.standIn)
        m_screen.Tell(QStringLiteral("Egzamin"),
                      SheetText::NoTemplateMessage(QDir(m_folders.programFolder).relativeFilePath(templatePath)));

    // Kept first: the preview may never return. The answers join the learner's history with
    // the result (one transaction), or on their own where the result is not in the database.
    bool stored = false;
    if (config.value.HasOrganisedExam()) {
        stored = OnDatabase([&] {
            const bool done = m_db.StoreExam32Result(config.value.egzaminId, userId, m_clock.Now(), m_report.sheet,
                                                     outcome.total, outcome.passed, Exam32Answers::Of(userId, outcome));
            m_report.databaseBusy = !done && m_db.LastStatus() == StoreStatus::Busy;
            return done;
        });
    }
    if (stored) {
        m_report.kept = Exam32EndReport::Kept::Database;
        m_report.answersKept = true;
    } else {
        Export(userId);
        OnDatabase([&] {
            m_report.answersKept = Exam32Answers::Record(m_db.Connection(), userId, outcome) == StoreStatus::Done;
            return 0;
        });
    }

    if (config.Ok() && config.value.Prints()) {
        m_screen.Print(m_report.sheet);
        m_report.printed = true;
    }
    return m_report;
}

void Exam32ExamEnd::Export(int userId)
{
    const ResultExport::Result exported = ResultExport::Export(
        SheetText::ToCp1250(m_report.sheet), userId, m_folders.exportFolder, m_folders.programFolder, m_clock, m_random,
        [this](const QString &caption, const QString &message) { m_screen.Tell(caption, message); },
        m_report.databaseBusy ? ResultExport::Start::Fallback : ResultExport::Start::ExportFolder);
    m_report.file = exported.path;
    switch (exported.outcome) {
    case ResultExport::Outcome::ExportFolder:
        m_report.kept = Exam32EndReport::Kept::ExportFolder;
        break;
    case ResultExport::Outcome::Fallback:
        m_report.kept = Exam32EndReport::Kept::Fallback;
        break;
    case ResultExport::Outcome::Lost:
        m_report.kept = Exam32EndReport::Kept::Lost;
        break;
    }
}
