// The one call the screens of today's form make when an exam ends: every question of the
// outcome kept as an answer of its bank and stable number, unanswered ones as wrong with
// nothing given, all in one transaction.
#include "StoreTestDatabase.h"

#include <Exam32Answers.h>

#include <QTest>

class TestExam32Answers : public QObject
{
    Q_OBJECT

private slots:
    void outcomeKeptWhole()
    {
        STORE_REQUIRE_ENGINE();
        StoreTestDatabase db;
        QVERIFY2(db.IsReady(), qPrintable(db.Error()));
        Exam32Outcome outcome;
        outcome.finishedAt = QDateTime(QDate(2026, 3, 2), QTime(10, 25));
        outcome.items = {
            {1, 4101, QStringLiteral("catalogue"), true, QLatin1Char('T'), QLatin1Char('T'), true, 3, 3},
            {2, 4102, QStringLiteral("catalogue"), true, QChar(), QLatin1Char('N'), false, 2, 0},
            {21, 77, QStringLiteral("own32"), false, QLatin1Char('B'), QLatin1Char('C'), false, 1, 0},
        };
        MainDB main(db.Settings());
        QVERIFY(main.Open());
        QCOMPARE(Exam32Answers::Record(main, 5, outcome), StoreStatus::Done);

        const StoreAnswer<std::vector<AnswerRecord>> kept = AnswerLog::Read(main, 5);
        QVERIFY(kept.Ok());
        const std::vector<AnswerRecord> expected{
            {5, "catalogue", 4101, "egzamin32", "T", true, outcome.finishedAt},
            {5, "catalogue", 4102, "egzamin32", "", false, outcome.finishedAt},
            {5, "own32", 77, "egzamin32", "B", false, outcome.finishedAt},
        };
        QCOMPARE(kept.value.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            QVERIFY2(kept.value[i] == expected[i], qPrintable(QString::number(i)));

        // A question of a bank the table does not know refuses the whole exam's answers.
        outcome.items.push_back(
            {22, 78, QStringLiteral("other"), false, QLatin1Char('A'), QLatin1Char('A'), true, 1, 1});
        QCOMPARE(Exam32Answers::Record(main, 6, outcome), StoreStatus::Refused);
        QVERIFY(AnswerLog::Read(main, 6).value.empty());
    }
};

QTEST_GUILESS_MAIN(TestExam32Answers)
#include "tst_exam32answers.moc"
