// The exams read back from the learner's answers (one exam = its answers kept together with
// its end time) and judged by the marks given, and the answer time kept as one integer.

#include <ExamHistory.h>

#include <QTest>

namespace {

const QDateTime kFirst(QDate(2026, 3, 2), QTime(18, 0));

AnswerRecord Answer(const char *form, int number, bool right, const QDateTime &when)
{
    const char *source =
        QLatin1String(form) == QLatin1String(AnswerLog::Exam32) ? AnswerLog::Own32 : AnswerLog::Classic;
    return {1, QLatin1String(source), number, QLatin1String(form), QString(), right, when};
}

// An exam of count answers at when, the first wrong ones wrong.
void AddExam(std::vector<AnswerRecord> &answers, const char *form, int count, int wrong, const QDateTime &when)
{
    for (int i = 0; i < count; ++i)
        answers.push_back(Answer(form, 1 + i, i >= wrong, when));
}

ExamMarks Marks()
{
    ExamMarks marks;
    marks.classicMaxWrong = 2;
    marks.exam32PassPoints = 60;
    marks.exam32Points = [](const QString &, int number) { return number % 3 + 1; }; // 1, 2 or 3
    return marks;
}

} // namespace

class TestExamHistory : public QObject
{
    Q_OBJECT

private slots:
    void examsAreSplitByFormAndTime()
    {
        std::vector<AnswerRecord> answers;
        AddExam(answers, AnswerLog::Exam, 20, 2, kFirst);
        answers.push_back(Answer(AnswerLog::Learning, 5, false, kFirst.addSecs(30))); // between: no exam
        AddExam(answers, AnswerLog::Exam, 20, 3, kFirst.addSecs(60));
        AddExam(answers, AnswerLog::Exam32, 32, 0, kFirst.addSecs(60)); // same time, other form
        // Two exams back to back, the same form, a millisecond apart.
        AddExam(answers, AnswerLog::Exam32, 32, 10, kFirst.addDays(1));
        AddExam(answers, AnswerLog::Exam32, 32, 1, kFirst.addDays(1).addMSecs(1));

        const std::vector<PastExam> exams = ExamHistory::Of(answers, Marks());
        QCOMPARE(exams.size(), size_t(5));
        const struct
        {
            const char *form;
            int questions, wrong;
            bool passed;
        } expected[] = {{AnswerLog::Exam, 20, 2, true},
                        {AnswerLog::Exam, 20, 3, false},
                        {AnswerLog::Exam32, 32, 0, true},
                        {AnswerLog::Exam32, 32, 10, false},
                        {AnswerLog::Exam32, 32, 1, true}};
        for (size_t i = 0; i < exams.size(); ++i) {
            QCOMPARE(exams[i].form, QLatin1String(expected[i].form));
            QCOMPARE(exams[i].questions, expected[i].questions);
            QCOMPARE(exams[i].wrong, expected[i].wrong);
            QVERIFY2(exams[i].passed == expected[i].passed,
                     qPrintable(QStringLiteral("exam %1: %2 points").arg(i).arg(exams[i].points)));
        }
        QCOMPARE(exams[0].when, AnswerTime(kFirst));
        QCOMPARE(exams[4].when.toDateTime(), kFirst.addDays(1).addMSecs(1));
    }

    void pointsOfTodaysFormCountRightAnswersOnly_data()
    {
        QTest::addColumn<int>("wrong");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("passed");
        // Questions 1..32 are worth number % 3 + 1: 65 in all; wrong ones are the first.
        QTest::newRow("all right") << 0 << 65 << true;
        QTest::newRow("first two wrong (2 + 3): the pass mark") << 2 << 60 << true;
        QTest::newRow("first three wrong (2 + 3 + 1)") << 3 << 59 << false;
    }
    void pointsOfTodaysFormCountRightAnswersOnly()
    {
        QFETCH(int, wrong);
        QFETCH(int, points);
        QFETCH(bool, passed);
        std::vector<AnswerRecord> answers;
        AddExam(answers, AnswerLog::Exam32, 32, wrong, kFirst);
        const std::vector<PastExam> exams = ExamHistory::Of(answers, Marks());
        QCOMPARE(exams.size(), size_t(1));
        QCOMPARE(exams[0].points, points);
        QCOMPARE(exams[0].passed, passed);
    }

    void noExamAnswersNoExams()
    {
        std::vector<AnswerRecord> answers;
        answers.push_back(Answer(AnswerLog::Learning, 1, true, kFirst));
        QVERIFY(ExamHistory::Of(answers, Marks()).empty());
        QVERIFY(ExamHistory::Of({}, Marks()).empty());
    }

    void answerTimeKeepsWallClockAndText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("when");
        QTest::newRow("with ms") << "2026-03-02 18:00:05.042" << QDateTime(QDate(2026, 3, 2), QTime(18, 0, 5, 42));
        QTest::newRow("without ms") << "2026-03-02 18:00:05" << QDateTime(QDate(2026, 3, 2), QTime(18, 0, 5));
        QTest::newRow("T between") << "2026-12-31T23:59:59.999"
                                   << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999));
        QTest::newRow("not a time") << "2026-03-0x 18:00:05" << QDateTime();
        QTest::newRow("too short") << "2026-03-02" << QDateTime();
        QTest::newRow("no month 13") << "2026-13-02 18:00:05" << QDateTime();
    }
    void answerTimeKeepsWallClockAndText()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, when);
        const AnswerTime read = AnswerTime::FromText(text);
        QCOMPARE(read.isNull(), !when.isValid());
        if (!when.isValid())
            return;
        QCOMPARE(read, AnswerTime(when));
        QCOMPARE(read.toDateTime(), when);
        QCOMPARE(read.date(), when.date());
        QCOMPARE(AnswerTime::FromText(read.Text()), read);
        QCOMPARE(read.Text(), when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    }

    void answerTimesOrderAcrossMidnight()
    {
        const AnswerTime evening(QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59, 999)));
        const AnswerTime morning(QDateTime(QDate(2026, 3, 3), QTime(0, 0)));
        QVERIFY(evening < morning);
        QCOMPARE(morning.date().addDays(-1), evening.date());
        QVERIFY(AnswerTime().isNull());
        QVERIFY(AnswerTime(QDateTime()).isNull());
    }
};

QTEST_GUILESS_MAIN(TestExamHistory)
#include "tst_examhistory.moc"
