#include "LearnerFigures.h"

#include "AdminFailure.h"
#include "SchoolDatabase.h"

#include <Clock.h>
#include <DataFolder.h>
#include <Exam32Bank.h>
#include <Exam32Draw.h>
#include <Exam32Rules.h>
#include <HistoryTopics.h>
#include <Mistakes.h>
#include <ReviewSchedule.h>

#include <cmath>

QString LearnerFigures::ReadinessText() const
{
    return readiness.shown ? QStringLiteral("%1%").arg(std::lround(readiness.chance * 100)) : QStringLiteral("—");
}

QString LearnerFigures::ReadinessLine() const
{
    if (!readiness.shown)
        return QStringLiteral("Gotowość do egzaminu: za mało odpowiedzi (%1 z %2 potrzebnych)")
            .arg(readiness.basis)
            .arg(Readiness::MinimumAnswers);
    return QStringLiteral("Gotowość do egzaminu: %1 (±%2 pkt proc.), na podstawie %3 odpowiedzi")
        .arg(ReadinessText())
        .arg(std::max(1L, std::lround(2 * readiness.standardError * 100)))
        .arg(readiness.basis);
}

struct LearnerFiguresSource::Data
{
    std::vector<Topic> topics;
    Exam32Bank bank;
};

LearnerFiguresSource::LearnerFiguresSource(SchoolDatabase &db, const QString &programFolder, QDate today)
    : m_db(db)
    , m_today(today)
    , m_data(std::make_unique<Data>())
{
    const DataFolder data(programFolder);
    m_data->topics = HistoryTopics::ClassicSections(data);
    m_data->bank = Exam32Bank::ReadInstalled(data, QStringLiteral("auto"));
    for (Topic &topic : HistoryTopics::Exam32Kinds(m_data->bank))
        m_data->topics.push_back(std::move(topic));
}

LearnerFiguresSource::~LearnerFiguresSource() = default;

LearnerFigures LearnerFiguresSource::Of(int userId)
{
    const StoreAnswer<std::vector<AnswerRecord>> answers = AnswerLog::Read(m_db.Connection(), userId);
    if (!answers.Ok())
        throw AdminFailure(QStringLiteral("baza danych odmówiła: %1").arg(answers.error));
    const AnswerHistory history(answers.value);
    LearnerFigures figures;
    figures.answers = history.AnswerCount();
    figures.topics = TopicMastery::Of(m_data->topics, history);
    figures.mistakes = Mistakes::Of(history);
    figures.dueToday = static_cast<int>(ReviewSchedule::DueToday(answers.value, m_today).size());
    // Seeded by the learner, so that the school sees the same figure for the same answers.
    const std::unique_ptr<RandomSource> random = RandomSource::Seeded(0x5eed0000u + static_cast<unsigned>(userId));
    const Exam32Bank &bank = m_data->bank;
    figures.readiness = Readiness::Estimate(
        history, bank.Source(),
        [&bank](RandomSource &chance) {
            std::vector<Readiness::Place> places;
            for (const Exam32DrawnQuestion &drawn : Exam32Draw::Draw(bank, QStringLiteral("B"), chance).questions)
                places.push_back({drawn.question.number, drawn.points});
            return places;
        },
        Exam32Rules::PassPoints, *random);
    return figures;
}
