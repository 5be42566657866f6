// Times the learner's history against the budgets it is held to, in the same run:
//   "Postępy" for a learner with 20,000 answers over 3,700 questions (reading the answers
//   from an SQLite file, then mistakes, repetitions due, mastery per topic and readiness)
//   vs one frame at 60 Hz (16.7 ms);
//   a learning step that keeps its answer (position + answer, one transaction) vs the same
//   step keeping the position alone: the difference is held to 1 ms.
// Prints milliseconds; not run by CI.
#include <AnswerHistory.h>
#include <Database.h>
#include <Exam32Draw.h>
#include <Exam32Rules.h>
#include <Mistakes.h>
#include <Readiness.h>
#include <ReviewSchedule.h>
#include <SchemaScript.h>
#include <TopicMastery.h>

#include <Clock.h>

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Steady = std::chrono::steady_clock;

template <typename F>
double MedianMs(int repetitions, F &&work)
{
    std::vector<double> times;
    for (int r = 0; r < repetitions; ++r) {
        const auto start = Steady::now();
        work(r);
        times.push_back(std::chrono::duration<double, std::milli>(Steady::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// 3,700 questions of today's form's bank in the proportions of the catalogue.
std::vector<Exam32Question> Bank()
{
    std::vector<Exam32Question> questions;
    for (int i = 0; i < 3700; ++i) {
        Exam32Question question;
        question.number = 1 + i;
        question.kind = i % 8 < 5 ? Exam32Question::Kind::Basic : Exam32Question::Kind::Specialist;
        question.points = 1 + i % 3;
        question.answer = question.IsBasic() ? QLatin1Char('T') : QLatin1Char('A');
        questions.push_back(question);
    }
    return questions;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    DatabaseSettings creating = DatabaseSettings::Sqlite(dir.filePath(QStringLiteral("baza.db")));
    creating.createSqliteFile = true;
    const std::vector<Exam32Question> bank = Bank();
    {
        MainDB db(creating);
        QString error;
        if (!db.Open() || !SchemaScript::Apply(db, &error)) {
            std::fprintf(stderr, "cannot build the database: %s\n", qPrintable(error));
            return 1;
        }
        // 20,000 answers over the 3,700 questions, about four in five right, over 60 days.
        std::vector<AnswerRecord> answers;
        auto random = RandomSource::Seeded(7);
        const QDateTime start(QDate(2026, 1, 1), QTime(17, 0));
        for (int i = 0; i < 20000; ++i) {
            const int number = 1 + random->Below(3700);
            answers.push_back({1, AnswerLog::Own32, number, AnswerLog::Exam32, QStringLiteral("T"),
                               random->Below(5) != 0, start.addSecs(i * 260)});
        }
        if (AnswerLog::Record(db, answers, &error) != StoreStatus::Done) {
            std::fprintf(stderr, "cannot keep the answers: %s\n", qPrintable(error));
            return 1;
        }
    }
    Database database(DatabaseSettings::Sqlite(creating.sqliteFile));
    if (!database.Open())
        return 1;

    std::vector<Topic> topics(12);
    for (const Exam32Question &question : bank) {
        Topic &topic = topics[std::size_t(question.number % 12)];
        topic.name = QStringLiteral("Temat %1").arg(question.number % 12);
        topic.questions.push_back({AnswerLog::Own32, question.number});
    }
    const QDate today(2026, 3, 5);
    // As "Postępy" draws (app/ScreenCatalogue): the bank cut to category B once, each question
    // with only what the draw reads.
    std::vector<Exam32Question> lean;
    for (const Exam32Question &question : bank) {
        if (!question.InCategory(QStringLiteral("B")))
            continue;
        Exam32Question kept;
        kept.number = question.number;
        kept.kind = question.kind;
        kept.points = question.points;
        lean.push_back(kept);
    }
    const Readiness::Draw draw = [&lean](RandomSource &chance) {
        std::vector<Readiness::Place> places;
        for (const Exam32DrawnQuestion &drawn :
             Exam32Draw::Draw(lean, QLatin1String(AnswerLog::Own32), QStringLiteral("B"), chance).questions)
            places.push_back({drawn.question.number, drawn.points});
        return places;
    };

    double readMs = 0;
    double chance = 0;
    const double progress = MedianMs(21, [&](int r) {
        const auto start = Steady::now();
        const StoreAnswer<std::vector<AnswerRecord>> answers = AnswerLog::Read(database.Connection(), 1);
        readMs = std::chrono::duration<double, std::milli>(Steady::now() - start).count();
        const AnswerHistory history(answers.value);
        const auto mistakes = Mistakes::Of(history);
        const auto due = ReviewSchedule::DueToday(answers.value, today);
        const auto mastery = TopicMastery::Of(topics, history);
        auto seeded = RandomSource::Seeded(static_cast<std::uint64_t>(r));
        chance = Readiness::Estimate(history, AnswerLog::Own32, draw, Exam32Rules::PassPoints, *seeded).chance;
        (void)mistakes;
        (void)due;
        (void)mastery;
    });
    const double drawsOnly = MedianMs(21, [&](int r) {
        auto seeded = RandomSource::Seeded(static_cast<std::uint64_t>(r));
        for (int i = 0; i < Readiness::DefaultDraws; ++i)
            draw(*seeded);
    });

    const QDateTime when = QDateTime::currentDateTime();
    const double positionAlone =
        MedianMs(201, [&](int r) { database.SaveLearnPosition(2, QStringLiteral("B_dzial1.txt"), 1 + r % 30); });
    const double withAnswer = MedianMs(201, [&](int r) {
        database.SaveLearnPosition(
            2, QStringLiteral("B_dzial1.txt"), 1 + r % 30,
            {{2, AnswerLog::Classic, 1 + r, AnswerLog::Learning, QStringLiteral("1"), true, when}});
    });

    std::printf("progress, 20000 answers over 3700 questions  %8.2f ms   (reading %.2f ms, %d draws %.2f ms; "
                "readiness %.3f)\n",
                progress, readMs, Readiness::DefaultDraws, drawsOnly, chance);
    std::printf("one frame at 60 Hz                           %8.2f ms\n", 1000.0 / 60);
    std::printf("learning step, position alone                %8.3f ms\n", positionAlone);
    std::printf("learning step, position and answer           %8.3f ms   added %.3f ms\n", withAnswer,
                withAnswer - positionAlone);
    return database.AbandonedChanges() == 0 ? 0 : 1;
}
