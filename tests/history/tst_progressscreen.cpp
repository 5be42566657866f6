// "Postępy" on a program folder of the test's own with a constructed record: the topics'
// figures shown are those of the answers (worked out by hand and by the core), the exams are
// listed with their result, readiness is shown with its basis from the minimum of answers on
// and hidden below it; the learning menu's link opens the screen and its back button returns.
#include "LearnFixture.h"

#include "TNaukaMenuForm.h"
#include "TPostepyForm.h"

#include <Exam32Bank.h>
#include <FlatButton.h>
#include <HistoryTopics.h>
#include <LinkLabel.h>

#include <QChartView>
#include <QLabel>
#include <QTableWidget>

namespace {

const QDateTime kStart(QDate(2026, 3, 2), QTime(18, 0));

void Answer(const LearnFixture &fixture, const QString &source, int number, const QString &form, bool right,
            const QDateTime &when)
{
    fixture.Sql(QStringLiteral("INSERT INTO odpowiedzi (user_id, zrodlo, numer, forma, odpowiedz, poprawna, czas) "
                               "VALUES (1, ?, ?, ?, '', ?, ?)"),
                {source, number, form, right ? 1 : 0, when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))});
}

QStringList Row(const QTableWidget *table, int row)
{
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column)
        cells << (table->item(row, column) ? table->item(row, column)->text() : QString());
    return cells;
}

// Two sections of the classic bank, our own bank of today's form, and the learner's
// learning answers to the classic questions:
//   "Znaki" (1-4): 1 right; 2 wrong then right; 3 wrong; 4 never  -> 2 of 4 known, 1 never seen
//   "Skrzyżowania" (5-6): 5 right, 6 right                        -> 2 of 2 known, 0 never
void Prepare(LearnFixture &fixture)
{
    fixture.Sections({{QStringLiteral("Znaki"), QStringLiteral("z.txt")},
                      {QStringLiteral("Skrzyżowania"), QStringLiteral("s.txt")}});
    fixture.Set(QStringLiteral("z.txt"),
                {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    fixture.Set(QStringLiteral("s.txt"), {QStringLiteral("5"), QStringLiteral("6")});
    QDir().mkpath(fixture.Path("Dane/Egzamin32"));
    QVERIFY(QFile::copy(qEnvironmentVariable("VIALTO_PROGRAM_DIR") + QStringLiteral("Dane/Egzamin32/pytania.txt"),
                        fixture.Path("Dane/Egzamin32/pytania.txt")));
    const QString classic = QLatin1String(AnswerLog::Classic);
    const QString learning = QLatin1String(AnswerLog::Learning);
    QDateTime when = kStart;
    for (const auto &[number, right] : {std::pair{1, true}, {2, false}, {2, true}, {3, false}, {5, true}, {6, true}}) {
        Answer(fixture, classic, number, learning, right, when);
        when = when.addSecs(60);
    }
}

// An exam of today's form on our own bank: count answers to its first questions, all right.
void Exam32(const LearnFixture &fixture, const Exam32Bank &bank, int count, const QDateTime &when)
{
    for (int i = 0; i < count; ++i)
        Answer(fixture, bank.Source(), bank.Questions()[std::size_t(i)].number, QLatin1String(AnswerLog::Exam32), true,
               when);
}

TPostepyForm *OpenProgress(LearnFixture &fixture)
{
    fixture.Start();
    fixture.station->State().userId = 1;
    return qobject_cast<TPostepyForm *>(fixture.main->OpenForm(ScreenId::Progress));
}

} // namespace

class TestProgressScreen : public QObject
{
    Q_OBJECT

private slots:
    void topicsAndExamsShowTheRecord()
    {
        LearnFixture fixture;
        Prepare(fixture);
        // A classic exam of 20 questions, 3 wrong (failed), after the learning.
        for (int i = 0; i < 20; ++i)
            Answer(fixture, QLatin1String(AnswerLog::Classic), 100 + i, QLatin1String(AnswerLog::Exam), i >= 3,
                   kStart.addDays(1));
        TPostepyForm *screen = OpenProgress(fixture);
        QVERIFY(screen);

        const QTableWidget *topics = screen->TopicTable();
        QCOMPARE(topics->rowCount(), 4); // two sections, two kinds of today's form
        QCOMPARE(Row(topics, 0), (QStringList{QStringLiteral("Znaki"), QStringLiteral("50%"), QStringLiteral("1")}));
        QCOMPARE(Row(topics, 1),
                 (QStringList{QStringLiteral("Skrzyżowania"), QStringLiteral("100%"), QStringLiteral("0")}));
        // The kinds of today's form: nothing answered, every question never seen.
        const Exam32Bank bank = Exam32Bank::ReadInstalled(fixture.station->Data(), QStringLiteral("auto"));
        const std::vector<Topic> kinds = HistoryTopics::Exam32Kinds(bank);
        QVERIFY(!kinds[0].questions.empty());
        QCOMPARE(Row(topics, 2),
                 (QStringList{kinds[0].name, QStringLiteral("0%"), QString::number(kinds[0].questions.size())}));
        QCOMPARE(Row(topics, 3),
                 (QStringList{kinds[1].name, QStringLiteral("0%"), QString::number(kinds[1].questions.size())}));

        const QTableWidget *exams = screen->ExamTable();
        QCOMPARE(exams->rowCount(), 1);
        QCOMPARE(Row(exams, 0),
                 (QStringList{kStart.addDays(1).toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                              QStringLiteral("egzamin (20 pytań)"), QStringLiteral("3 błędnych"),
                              QStringLiteral("niezdany")}));
        QCOMPARE(screen->ExamChart()->chart()->series().size(), 2);
        QCOMPARE(screen->TopicChart()->chart()->series().size(), 1);

        // 26 answers, none of today's form's bank: readiness hidden, its basis said.
        QCOMPARE(screen->Figures().answers, 26);
        QVERIFY(!screen->Figures().readiness.shown);
        QCOMPARE(screen->ReadinessLabel()->text(),
                 QStringLiteral("Gotowość do egzaminu: za mało odpowiedzi (0 z 100 potrzebnych)"));
    }

    void readinessShownFromTheMinimumOn_data()
    {
        QTest::addColumn<int>("exams");
        QTest::addColumn<int>("lastCount");
        QTest::addColumn<bool>("shown");
        QTest::newRow("99 answers") << 4 << 3 << false; // 3 x 32 + 3
        QTest::newRow("100 answers") << 4 << 4 << true;
        QTest::newRow("128 answers") << 4 << 32 << true;
    }
    void readinessShownFromTheMinimumOn()
    {
        QFETCH(int, exams);
        QFETCH(int, lastCount);
        QFETCH(bool, shown);
        LearnFixture fixture;
        Prepare(fixture);
        const Exam32Bank bank = Exam32Bank::ReadInstalled(DataFolder(fixture.ProgramFolder()), QStringLiteral("auto"));
        QVERIFY(bank.Questions().size() > 32);
        for (int e = 0; e < exams; ++e)
            Exam32(fixture, bank, e == exams - 1 ? lastCount : 32, kStart.addDays(1 + e));
        const int basis = 32 * (exams - 1) + lastCount;
        TPostepyForm *screen = OpenProgress(fixture);
        QVERIFY(screen);

        const ReadinessEstimate &readiness = screen->Figures().readiness;
        QCOMPARE(readiness.basis, basis);
        QCOMPARE(readiness.shown, shown);
        QCOMPARE(screen->ReadinessLabel()->text(), TPostepyForm::ReadinessText(readiness));
        if (shown) {
            // Every answer right: the learner is credited with it throughout.
            QVERIFY2(readiness.chance > 0.95, qPrintable(QString::number(readiness.chance)));
            QVERIFY(screen->ReadinessLabel()->text().endsWith(QStringLiteral("na podstawie %1 odpowiedzi").arg(basis)));
        } else {
            QVERIFY(screen->ReadinessLabel()->text().contains(QStringLiteral("(%1 z 100").arg(basis)));
        }
        QCOMPARE(screen->ExamTable()->rowCount(), exams);
        // The picture of the screen for the documents, when asked for.
        const QString shot = qEnvironmentVariable("VIALTO_PROGRESS_SHOT");
        if (shown && !shot.isEmpty()) {
            fixture.main->show();
            QVERIFY(QTest::qWaitForWindowExposed(fixture.main.get()));
            QTest::qWait(300);
            QVERIFY(screen->grab().save(shot));
        }
    }

    void reachedFromTheLearningMenuAndBack()
    {
        LearnFixture fixture;
        Prepare(fixture);
        fixture.Start();
        fixture.station->State().userId = 1;
        auto *menu = qobject_cast<TNaukaMenuForm *>(fixture.main->OpenForm(ScreenId::LearnMenu));
        QVERIFY(menu);
        QCOMPARE(menu->PostepyLabel()->text(), QStringLiteral("Postępy"));
        menu->PostepyLabelClick();
        fixture.FreeReleasedScreens();
        auto *screen = fixture.Current<TPostepyForm>();
        QVERIFY(screen);
        QCOMPARE(screen->CaptionPanel()->text(), QStringLiteral("Postępy"));
        screen->PressBackButton();
        fixture.FreeReleasedScreens();
        QVERIFY(fixture.Current<TNaukaMenuForm>());
    }
};

QTEST_MAIN(TestProgressScreen)
#include "tst_progressscreen.moc"
