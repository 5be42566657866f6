#include "Clock.h"
#include "Exam32Fixture.h"
#include "Exam32Session.h"

#include <QTest>

using namespace Exam32Fixture;

namespace {

const QDateTime Start(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC);

struct Run
{
    ManualClock clock{Start};
    Exam32Session session;

    explicit Run(std::vector<Exam32DrawnQuestion> questions)
        : session(std::move(questions), clock)
    {
        session.Start();
    }

    // Moves the clock to a time since the start and lets the session catch up.
    void At(qint64 ms)
    {
        clock.Set(Start.addMSecs(ms));
        session.Update();
    }
};

std::vector<Exam32DrawnQuestion> three(const QString &basicMedia)
{
    return {Drawn(Basic(1, 0, basicMedia), 3), Drawn(Specialist(2), 2), Drawn(Basic(3), 1)};
}

} // namespace

Q_DECLARE_METATYPE(Exam32Phase)

class TestExam32Session : public QObject
{
    Q_OBJECT

private slots:
    void phasesRunOutAndMoveOn_data();
    void phasesRunOutAndMoveOn();
    void aLateTickTakesNoTimeFromTheNextPhase();
    void startEndsTheReading();
    void theFilmEndsWhenThePlayerSaysOrAtItsCap();
    void aSpecialistFilmPlaysFromTheStart();
    void answersAreTakenOnlyWhileAnswering();
    void nextQuestionMovesOnAndNeverBack();
    void theWholeExamEndsAfter25MinutesMidQuestion();
    void theLearnerEndsTheExam();
};

void TestExam32Session::phasesRunOutAndMoveOn_data()
{
    QTest::addColumn<QString>("media");
    QTest::addColumn<qint64>("at");
    QTest::addColumn<int>("question");
    QTest::addColumn<Exam32Phase>("phase");
    QTest::addColumn<qint64>("phaseLeft");
    // Question 1 is basic (with the media of the row), 2 specialist, 3 basic; nobody presses
    // anything and no film reports its end.
    QTest::newRow("picture: reading") << "1.jpg" << qint64(0) << 0 << Exam32Phase::Reading << qint64(20000);
    QTest::newRow("picture: reading, last ms") << "1.jpg" << qint64(19999) << 0 << Exam32Phase::Reading << qint64(1);
    QTest::newRow("picture: answering") << "1.jpg" << qint64(20000) << 0 << Exam32Phase::Answering << qint64(15000);
    QTest::newRow("picture: answering, last ms")
        << "1.jpg" << qint64(34999) << 0 << Exam32Phase::Answering << qint64(1);
    QTest::newRow("specialist") << "1.jpg" << qint64(35000) << 1 << Exam32Phase::Answering << qint64(50000);
    QTest::newRow("specialist, last ms") << "1.jpg" << qint64(84999) << 1 << Exam32Phase::Answering << qint64(1);
    QTest::newRow("third question") << "1.jpg" << qint64(85000) << 2 << Exam32Phase::Reading << qint64(20000);
    QTest::newRow("no media") << "" << qint64(20000) << 0 << Exam32Phase::Answering << qint64(15000);
    QTest::newRow("film after the reading") << "1.mp4" << qint64(20000) << 0 << Exam32Phase::Film << qint64(60000);
    QTest::newRow("film up to its cap") << "1.wmv" << qint64(79999) << 0 << Exam32Phase::Film << qint64(1);
    QTest::newRow("answering after the cap")
        << "1.mp4" << qint64(80000) << 0 << Exam32Phase::Answering << qint64(15000);
    QTest::newRow("film question moves on") << "1.mp4" << qint64(95000) << 1 << Exam32Phase::Answering << qint64(50000);
}

void TestExam32Session::phasesRunOutAndMoveOn()
{
    QFETCH(QString, media);
    QFETCH(qint64, at);
    QFETCH(int, question);
    QFETCH(Exam32Phase, phase);
    QFETCH(qint64, phaseLeft);
    // Once by ticks of 100 ms, as the screen's timer does, and once in a single jump.
    for (const qint64 tick : {qint64(100), at}) {
        Run run(three(media));
        for (qint64 t = 0; t < at; t += std::max<qint64>(tick, 1))
            run.At(t);
        run.At(at);
        QCOMPARE(run.session.CurrentIndex(), question);
        QCOMPARE(run.session.Phase(), phase);
        QCOMPARE(run.session.PhaseMsLeft(), phaseLeft);
        QCOMPARE(run.session.ExamMsLeft(), Exam32Rules::ExamMs - at);
    }
}

void TestExam32Session::aLateTickTakesNoTimeFromTheNextPhase()
{
    Run run(three({}));
    run.At(19000);
    QCOMPARE(run.session.Phase(), Exam32Phase::Reading);
    QVERIFY(!run.session.Update());
    // The next tick comes 3 s late: the answering began at 20 s, not now.
    run.clock.Set(Start.addMSecs(22000));
    QVERIFY(run.session.Update());
    QCOMPARE(run.session.Phase(), Exam32Phase::Answering);
    QCOMPARE(run.session.PhaseMsLeft(), qint64(13000));
    // A clock set back does not give the time back.
    run.At(21000);
    QCOMPARE(run.session.PhaseMsLeft(), qint64(13000));
}

void TestExam32Session::startEndsTheReading()
{
    Run picture(three("1.png"));
    picture.At(5000);
    QVERIFY(picture.session.PressStart());
    QCOMPARE(picture.session.Phase(), Exam32Phase::Answering);
    QCOMPARE(picture.session.PhaseMsLeft(), qint64(15000));
    QVERIFY(!picture.session.PressStart()); // only the reading ends by START

    Run film(three("1.mp4"));
    film.At(3000);
    QVERIFY(!film.session.FilmPlaying());
    QVERIFY(film.session.PressStart());
    QCOMPARE(film.session.Phase(), Exam32Phase::Film);
    QVERIFY(film.session.FilmPlaying());
    film.At(3000 + 59999);
    QCOMPARE(film.session.Phase(), Exam32Phase::Film);
    film.At(3000 + 60000);
    QCOMPARE(film.session.Phase(), Exam32Phase::Answering);

    film.At(100000); // the specialist question: START means nothing there
    QCOMPARE(film.session.CurrentIndex(), 1);
    QVERIFY(!film.session.PressStart());
    QCOMPARE(film.session.PhaseMsLeft(), qint64(50000 - (100000 - 78000)));
}

void TestExam32Session::theFilmEndsWhenThePlayerSaysOrAtItsCap()
{
    Run run(three("1.mp4"));
    run.At(20000);
    QCOMPARE(run.session.Phase(), Exam32Phase::Film);
    QVERIFY(run.session.FilmPlaying());
    QVERIFY(!run.session.Answer('T'));
    run.At(31500);
    run.session.FilmEnded();
    QCOMPARE(run.session.Phase(), Exam32Phase::Answering);
    QVERIFY(!run.session.FilmPlaying()); // it stays on its last frame
    QCOMPARE(run.session.PhaseMsLeft(), qint64(15000));
    run.At(46499);
    QCOMPARE(run.session.CurrentIndex(), 0);
    run.At(46500);
    QCOMPARE(run.session.CurrentIndex(), 1);
    run.session.FilmEnded(); // a late report of the former film changes nothing
    QCOMPARE(run.session.Phase(), Exam32Phase::Answering);
    QCOMPARE(run.session.PhaseMsLeft(), qint64(50000));
}

void TestExam32Session::aSpecialistFilmPlaysFromTheStart()
{
    Run run({Drawn(Specialist(1, 0, "1.mp4"), 3), Drawn(Specialist(2), 3)});
    QCOMPARE(run.session.Phase(), Exam32Phase::Answering);
    QVERIFY(run.session.FilmPlaying());
    QVERIFY(run.session.Answer('A')); // answering does not wait for the film
    run.At(12000);
    run.session.FilmEnded();
    QVERIFY(!run.session.FilmPlaying());
    QCOMPARE(run.session.PhaseMsLeft(), qint64(38000)); // the film takes nothing from the 50 s
    run.At(50000);
    QCOMPARE(run.session.CurrentIndex(), 1);
    QVERIFY(!run.session.FilmPlaying());
}

void TestExam32Session::answersAreTakenOnlyWhileAnswering()
{
    Run run(three({}));
    QVERIFY(!run.session.Answer('T')); // reading
    run.At(20000);
    QVERIFY(!run.session.Answer('A'));
    QVERIFY(!run.session.Answer('t'));
    QVERIFY(run.session.Answer('T'));
    QVERIFY(run.session.Answer('N')); // changed before the time runs out
    run.At(35000);                    // the time runs out: the last answer stands
    QCOMPARE(run.session.GivenAnswer(0), QChar('N'));
    QVERIFY(!run.session.Answer('T'));
    QVERIFY(run.session.Answer('C'));
    QCOMPARE(run.session.GivenAnswer(1), QChar('C'));
    QCOMPARE(run.session.GivenAnswer(0), QChar('N'));
    QVERIFY(run.session.GivenAnswer(2).isNull());
}

void TestExam32Session::nextQuestionMovesOnAndNeverBack()
{
    Run run(three({}));
    run.At(2000);
    run.session.Next(); // in the reading: the question stays unanswered
    QCOMPARE(run.session.CurrentIndex(), 1);
    QCOMPARE(run.session.PhaseMsLeft(), qint64(50000));
    run.At(9000);
    QVERIFY(run.session.Answer('A'));
    run.session.Next();
    QCOMPARE(run.session.CurrentIndex(), 2);
    QCOMPARE(run.session.Phase(), Exam32Phase::Reading);
    QCOMPARE(run.session.PhaseMsLeft(), qint64(20000));
    run.At(30000);
    QVERIFY(run.session.Answer('T'));
    run.session.Next();
    QVERIFY(run.session.IsFinished());
    QCOMPARE(run.session.EndReason(), Exam32End::Completed);
    QCOMPARE(run.session.FinishedAt(), Start.addMSecs(30000));
    QVERIFY(!run.session.Answer('N'));
    run.session.Next();
    run.At(40000);
    QCOMPARE(run.session.ElapsedMs(), qint64(30000));
    QVERIFY(run.session.GivenAnswer(0).isNull());
}

void TestExam32Session::theWholeExamEndsAfter25MinutesMidQuestion()
{
    // Every basic question has a film of 39 s: 20 + 39 + 15 = 74 s each, so the 20 basic
    // questions take 1480 s and the 25 minutes end 20 s into the first specialist one.
    Run run(WholeExam("film.mp4"));
    qint64 filmStarted = -1;
    for (qint64 t = 0; !run.session.IsFinished(); t += 500) {
        run.At(t);
        if (run.session.IsFinished())
            break;
        if (run.session.Phase() == Exam32Phase::Film && filmStarted < 0)
            filmStarted = t;
        if (filmStarted >= 0 && t - filmStarted >= 39000) {
            run.session.FilmEnded();
            filmStarted = -1;
        }
        if (run.session.CanAnswer() && run.session.GivenAnswer(run.session.CurrentIndex()).isNull())
            run.session.Answer(run.session.Current().question.IsBasic() ? 'T' : 'B');
    }
    QCOMPARE(run.session.EndReason(), Exam32End::TimeLimit);
    QCOMPARE(run.session.CurrentIndex(), 20);
    QCOMPARE(run.session.FinishedAt(), Start.addSecs(25 * 60));
    QCOMPARE(run.session.ElapsedMs(), Exam32Rules::ExamMs);
    QCOMPARE(run.session.ExamMsLeft(), qint64(0));
    QCOMPARE(run.session.GivenAnswer(20), QChar('B')); // given before the end: it counts
    QVERIFY(run.session.GivenAnswer(21).isNull());

    // A clock that jumps far past the end still ends the exam at 25 minutes.
    Run jump(WholeExam());
    jump.At(3 * 3600 * 1000);
    QCOMPARE(jump.session.EndReason(), Exam32End::Completed); // 1300 s of phases: done before
    QCOMPARE(jump.session.FinishedAt(), Start.addSecs(20 * 35 + 12 * 50));
    Run films(WholeExam("f.wmv"));
    films.At(3 * 3600 * 1000);
    QCOMPARE(films.session.EndReason(), Exam32End::TimeLimit);
    QCOMPARE(films.session.FinishedAt(), Start.addSecs(25 * 60));
    QCOMPARE(films.session.CurrentIndex(), 15); // 15 × 95 s, then the 16th question's film
}

void TestExam32Session::theLearnerEndsTheExam()
{
    Run run(three({}));
    run.At(21000);
    QVERIFY(run.session.Answer('T'));
    run.At(25000);
    run.session.End();
    QVERIFY(run.session.IsFinished());
    QCOMPARE(run.session.EndReason(), Exam32End::Ended);
    QCOMPARE(run.session.ElapsedMs(), qint64(25000));
    QCOMPARE(run.session.GivenAnswer(0), QChar('T'));
    QCOMPARE(run.session.ExamMsLeft(), Exam32Rules::ExamMs - 25000);
}

QTEST_GUILESS_MAIN(TestExam32Session)
#include "tst_session.moc"
