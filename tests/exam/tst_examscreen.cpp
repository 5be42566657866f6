// The exam start screen and the exam screen, driven through their handlers on a small bank
// and set with a clock that stands still until a test moves it: the controls and the grid,
// marks and moves, the countdown, the end and what the finished screen offers, and the
// settings and sets that do not fit the screen.
#include "ExamFixture.h"

#include "FlatButton.h"
#include "FramedLabel.h"
#include "QuestionView.h"
#include "TKlawiaturaEgzaminacyjnaForm.h"

#include <ExamEnd.h>

#include <QLabel>

using namespace ExamTest;

namespace {

// Stands in for the learning menu, which another part of the program brings.
class LearnMenuStandIn : public THeaderClassForm
{
    Q_OBJECT

public:
    using THeaderClassForm::THeaderClassForm;
};

const QColor Violet(134, 128, 249);
const QColor Red(255, 0, 0);

struct Look
{
    QColor border;
    QColor background;
    bool bold;
};

Look LookOf(const FramedLabel *button)
{
    return {button->BorderColour(), button->Background(), button->IsBold()};
}

bool operator==(const Look &a, const Look &b)
{
    return a.border == b.border && a.background == b.background && a.bold == b.bold;
}

const Look Untouched{Violet, QColor(234, 233, 254), true};
const Look Current{Red, QColor(255, 255, 62), true};
const Look Answered{Violet, QColor(210, 208, 253), false};
const Look Wrong{Violet, Red, true};
const Look Right{Violet, Qt::white, false};

// Runs work once the next modal window is open (from inside its loop).
void WhenModalOpens(std::function<void(QWidget *)> work)
{
    QTimer::singleShot(0, [work = std::move(work)] {
        QWidget *window = QApplication::activeModalWidget();
        work(window);
    });
}

} // namespace

class TestExamScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void startScreenFromTheMainMenu();
    void startScreenSaysTheRules_data();
    void startScreenSaysTheRules();
    void startScreenLeadsToLearningAndEndsTheProgram();
    void examScreenControlsAtTheirPlaces();
    void firstQuestionShownAndGridOfTheCount();
    void answerClicksTurnMarksOverAndMarkTheQuestionAnswered();
    void marksStayWhenTheLearnerComesBack();
    void movesStopAtTheEndsOfTheSet();
    void countdown_data();
    void countdown();
    void countdownOfAnHourAndMore();
    void clockWaitsWhileTheEndQuestionIsOpen_data();
    void clockWaitsWhileTheEndQuestionIsOpen();
    void keypadPictureHoldsTheEndBack();
    void finishedGridAndCorrectAnswers();
    void finishedScreenButtons();
    void backButtonAfterTheEndOpensTheMainMenu();
    void settingsThatDoNotFit_data();
    void settingsThatDoNotFit();
    void missingSetFile();
    void setShorterAndLongerThanTheCount();
};

void TestExamScreen::init()
{
    MessageWindowAnswers().Reset();
}

void TestExamScreen::startScreenFromTheMainMenu()
{
    Fixture fixture;
    fixture.app.ShowOffScreen(); // the title is set when the screen is shown
    fixture.Main().GetStation().State().category = Category::FromIndex(5);
    TEgzaminIntroForm *intro = fixture.OpenIntro();
    QVERIFY(intro);
    QCOMPARE(fixture.Main().GetStation().Category().Index(), 2);
    QCOMPARE(intro->CaptionPanel()->text(), QStringLiteral("Egzamin - kategoria B"));
    QCOMPARE(intro->StartButton()->text(), QStringLiteral("START (F8)"));
    QCOMPARE(intro->StartButton()->geometry(), QRect(219, 341, 183, 49));
    QCOMPARE(intro->NaukaButton()->geometry(), QRect(278, 415, 157, 25));
    QCOMPARE(intro->BackButton()->text(), QStringLiteral("ZAKOŃCZ PROGRAM"));
    QCOMPARE(intro->BackButton()->geometry(), QRect(448, 415, 157, 25));
    QVERIFY(intro->findChild<QLabel *>(QStringLiteral("Label7"))->text().endsWith(QStringLiteral("Gratulujemy.")));
    QVERIFY(fixture.Messages().isEmpty());

    intro->StartButtonClick();
    TEgzaminForm *exam = fixture.Current<TEgzaminForm>();
    QVERIFY(exam);
    QVERIFY(exam->Timer().isActive());
    QCOMPARE(exam->Session().Current(), 1);
}

void TestExamScreen::startScreenSaysTheRules_data()
{
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("rules");
    const QString rule = QStringLiteral(" Egzamin zdaje się przy najwyżej 2 błędnych odpowiedziach.");
    QTest::newRow("delivered") << "[B]\r\nCzas=25\r\nPytań=18\r\n"
                               << QStringLiteral("Egzamin: 18 pytań, 25 minut.") + rule;
    QTest::newRow("a school's own") << "[B]\r\nCzas=32\r\nPytań=22\r\n"
                                    << QStringLiteral("Egzamin: 22 pytania, 32 minuty.") + rule;
    QTest::newRow("more than the grid holds: as the exam runs")
        << "[B]\r\nCzas=0\r\nPytań=50\r\n"
        << QStringLiteral("Egzamin: 36 pytań, 25 minut.") + rule;
}

void TestExamScreen::startScreenSaysTheRules()
{
    QFETCH(QString, info);
    QFETCH(QString, rules);
    Options options;
    options.info = info;
    Fixture fixture(options);
    fixture.app.ShowOffScreen();
    TEgzaminIntroForm *intro = fixture.OpenIntro();
    QVERIFY(intro);
    QCOMPARE(intro->ZasadyLabel()->text(), rules);
    // Placed between the last rule and START, clear of both.
    const QRect place = intro->ZasadyLabel()->geometry();
    QVERIFY(!place.intersects(intro->StartButton()->geometry()));
    QVERIFY(!place.intersects(intro->findChild<QLabel *>(QStringLiteral("Label7"))->geometry()));
}

void TestExamScreen::startScreenLeadsToLearningAndEndsTheProgram()
{
    Fixture fixture;
    fixture.app.catalogue.Register(
        ScreenId::LearnMenu, [](QWidget *parent, Station &station) { return new LearnMenuStandIn(parent, station); });
    fixture.OpenIntro()->NaukaButtonClick();
    QVERIFY(fixture.Current<LearnMenuStandIn>());

    Fixture again;
    again.app.ShowOffScreen();
    again.OpenIntro()->BackButtonClick();
    QVERIFY(!again.Main().isVisible());
    QVERIFY(again.Messages().isEmpty()); // ends without a question
}

void TestExamScreen::examScreenControlsAtTheirPlaces()
{
    Fixture fixture;
    TEgzaminForm *exam = fixture.StartExam();
    QVERIFY(exam);
    QCOMPARE(exam->size(), QSize(788, 524));
    const struct
    {
        const char *name;
        QRect place;
    } rows[] = {
        {"CzasLabel", {405, 57, 138, 20}},
        {"_czas", {552, 56, 125, 23}},
        {"ReklamaLabel", {686, 56, 89, 23}},
        {"PrevButton", {402, 180, 95, 32}},
        {"_info", {504, 180, 52, 32}},
        {"NextButton", {563, 180, 95, 32}},
        {"PoprawnaButton", {688, 180, 89, 32}},
        {"BackButton", {402, 263, 175, 32}},
        {"NowyEgzaminButton", {402, 263, 114, 32}},
        {"NaukaButton", {523, 263, 111, 32}},
        {"ZakonczProgramButton", {642, 263, 134, 32}},
        {"_img", {9, 9, 380, 285}},
        {"b1", {404, 86, 30, 25}},
        {"b12", {745, 86, 30, 25}},
        {"b13", {404, 113, 30, 25}},
        {"b36", {745, 140, 30, 25}},
    };
    for (const auto &row : rows) {
        const auto *control = exam->findChild<QWidget *>(QString::fromLatin1(row.name));
        QVERIFY2(control, row.name);
        QCOMPARE(control->geometry(), row.place);
    }
    QCOMPARE(exam->CaptionPanel()->text(), QStringLiteral("Egzamin - kategoria B"));
    QCOMPARE(exam->CaptionPanel()->pos(), QPoint(400, 20));
    QCOMPARE(exam->Czas()->Background(), QColor(234, 233, 254));
    QCOMPARE(exam->BackButton()->text(), QStringLiteral("Zakończ egzamin"));
    QCOMPARE(exam->ReklamaLabel()->text(), QStringLiteral("Opis klawiatury"));
    QVERIFY(exam->ReklamaLabel()->font().underline());
    exam->ReklamaLabelMouseEnter();
    QCOMPARE(exam->ReklamaLabel()->Background(), QColor(234, 233, 254));
    exam->ReklamaLabelMouseLeave();
    QCOMPARE(exam->ReklamaLabel()->Background(), QColor(Qt::white));
    // Hidden until the end.
    for (QWidget *later :
         {static_cast<QWidget *>(exam->PoprawnaButton()), static_cast<QWidget *>(exam->NowyEgzaminButton()),
          static_cast<QWidget *>(exam->NaukaButton()), static_cast<QWidget *>(exam->ZakonczProgramButton())})
        QVERIFY(later->isHidden());
}

void TestExamScreen::firstQuestionShownAndGridOfTheCount()
{
    Fixture fixture;
    TEgzaminForm *exam = fixture.StartExam();
    QVERIFY(exam);
    for (int n = 1; n <= 36; ++n)
        QCOMPARE(exam->GridButton(n)->isHidden(), n > 18);
    QCOMPARE(exam->GridButton(7)->text(), QStringLiteral("7"));
    QCOMPARE(exam->Czas()->text(), QStringLiteral("00:00")); // until the first tick
    QCOMPARE(exam->Info()->text(), QStringLiteral("1"));
    QCOMPARE(exam->View().QuestionText()->text(), QStringLiteral("Pytanie numer 101: co robi kierujący?"));
    QCOMPARE(exam->View().AnswerText(2)->text(), QStringLiteral("Zatrzymuje się 101."));
    QVERIFY(!exam->PrevButton()->isEnabled());
    QVERIFY(exam->NextButton()->isEnabled());
    QVERIFY(LookOf(exam->GridButton(1)) == Current);
    QVERIFY(LookOf(exam->GridButton(2)) == Untouched);
    QCOMPARE(exam->SetNumber(), 1);
    QCOMPARE(exam->GetStan(0), GridState::Untouched); // buttons the grid does not have
    QCOMPARE(exam->GetStan(37), GridState::Untouched);
}

void TestExamScreen::answerClicksTurnMarksOverAndMarkTheQuestionAnswered()
{
    Fixture fixture;
    TEgzaminForm *exam = fixture.StartExam();
    exam->_odp_1_Click();
    QCOMPARE(exam->View().Letter(1)->Background(), QColor(177, 251, 104));
    QCOMPARE(exam->View().AnswerText(1)->Background(), QColor(177, 251, 104));
    // Normal type at once, the colours still those of the current question.
    QVERIFY(!exam->GridButton(1)->IsBold());
    QCOMPARE(exam->GridButton(1)->Background(), Current.background);
    exam->_odp_1_Click();
    QCOMPARE(exam->View().Letter(1)->Background(), QColor(Qt::white));
    QVERIFY(!exam->Session().Mark(1, 1));

    exam->NextButtonClick();
    QVERIFY(LookOf(exam->GridButton(1)) == Answered); // clicked twice, still answered
    QVERIFY(LookOf(exam->GridButton(2)) == Current);
    exam->B_MouseEnter(5);
    QCOMPARE(exam->GridButton(5)->BorderColour(), Red);
    exam->B_MouseLeave(5);
    QVERIFY(LookOf(exam->GridButton(5)) == Untouched);
    exam->B_Click(5);
    QVERIFY(LookOf(exam->GridButton(2)) == Untouched);
    QCOMPARE(exam->Info()->text(), QStringLiteral("5"));
}

void TestExamScreen::marksStayWhenTheLearnerComesBack()
{
    Fixture fixture;
    TEgzaminForm *exam = fixture.StartExam();
    exam->ShowPytanie(3);
    exam->_odp_2_Click();
    exam->_odp_3_Click();
    exam->ShowPytanie(9);
    QCOMPARE(exam->View().AnswerText(2)->Background(), QColor(Qt::white));
    exam->PrevButtonClick();
    exam->B_Click(3);
    QCOMPARE(exam->View().Letter(1)->Background(), QColor(Qt::white));
    QCOMPARE(exam->View().Letter(2)->Background(), QColor(177, 251, 104));
    QCOMPARE(exam->View().AnswerText(3)->Background(), QColor(177, 251, 104));
    QVERIFY(LookOf(exam->GridButton(9)) == Untouched);
    QVERIFY(LookOf(exam->GridButton(8)) == Untouched);
}

void TestExamScreen::movesStopAtTheEndsOfTheSet()
{
    Fixture fixture;
    TEgzaminForm *exam = fixture.StartExam();
    exam->PrevButtonClick(); // at question 1: nothing, also when pressed by a key
    QCOMPARE(exam->Session().Current(), 1);
    exam->B_Click(18);
    QVERIFY(!exam->NextButton()->isEnabled());
    QVERIFY(exam->PrevButton()->isEnabled());
    exam->NextButtonClick();
    QCOMPARE(exam->Session().Current(), 18);
    exam->B_Click(25); // hidden and beyond the set
    QCOMPARE(exam->Session().Current(), 18);
}

void TestExamScreen::countdown_data()
{
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<QString>("clock");
    QTest::addColumn<bool>("red");
    QTest::addColumn<bool>("ended");
    QTest::newRow("first tick") << 0 << "25:00" << false << false;
    QTest::newRow("a fraction of a second later") << 0 << "25:00" << false << false;
    QTest::newRow("61 seconds left") << 25 * 60 - 61 << "01:01" << false << false;
    QTest::newRow("60 seconds left") << 25 * 60 - 60 << "01:00" << true << false;
    QTest::newRow("59 seconds left") << 25 * 60 - 59 << "00:59" << true << false;
    QTest::newRow("nothing left") << 25 * 60 << "00:00" << true << true;
}

void TestExamScreen::countdown()
{
    QFETCH(int, elapsed);
    QFETCH(QString, clock);
    QFETCH(bool, red);
    QFETCH(bool, ended);
    Fixture fixture;
    TEgzaminForm *exam = fixture.StartExam();
    MessageWindowAnswers().AnswerNext(ModalResult::Ok); // the floppy message
    MessageWindowAnswers().AnswerNext(ModalResult::Ok); // the final message
    fixture.clock.Advance(qint64(elapsed) * 1000
                          + (QTest::currentDataTag() == QByteArray("a fraction of a second later") ? 999 : 0));
    exam->TimerTimer();
    if (ended) {
        QVERIFY(exam->Czas()->isHidden());
        QCOMPARE(exam->CzasLabel()->text(), QStringLiteral("Sprawdzanie wyników egzaminu"));
        QCOMPARE(exam->Session().Phase(), ExamPhase::Finished);
        QVERIFY(!exam->Timer().isActive());
        QCOMPARE(fixture.Messages().last(), ExamEnd::FinalMessage(18));
        return;
    }
    QCOMPARE(exam->Czas()->text(), clock);
    QCOMPARE(exam->Czas()->Background() == Red, red);
    QCOMPARE(exam->Session().Phase(), ExamPhase::Running);
    // Red stays red, also when a later tick is late.
    if (red) {
        fixture.clock.Advance(20 * 1000);
        exam->TimerTimer();
        QCOMPARE(exam->Czas()->Background(), Red);
    }
}

void TestExamScreen::countdownOfAnHourAndMore()
{
    Options options;
    options.info = QStringLiteral("[B]\nCzas=90\n");
    Fixture fixture(options);
    TEgzaminForm *exam = fixture.StartExam();
    exam->TimerTimer();
    QCOMPARE(exam->Czas()->text(), QStringLiteral("90:00"));
    fixture.clock.Advance(qint64(61 * 60 + 5) * 1000);
    exam->TimerTimer();
    QCOMPARE(exam->Czas()->text(), QStringLiteral("28:55"));
    // A late tick never stretches the exam: the time is read, not counted.
    fixture.clock.Advance(qint64(28 * 60 + 55) * 1000);
    MessageWindowAnswers().AnswerNext(ModalResult::Ok);
    MessageWindowAnswers().AnswerNext(ModalResult::Ok);
    exam->TimerTimer();
    QCOMPARE(exam->Session().Phase(), ExamPhase::Finished);
}

void TestExamScreen::clockWaitsWhileTheEndQuestionIsOpen_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("NIE: the end at the next tick") << int(ModalResult::No);
    QTest::newRow("TAK: the end at once") << int(ModalResult::Yes);
}

void TestExamScreen::clockWaitsWhileTheEndQuestionIsOpen()
{
    QFETCH(int, answer);
    Fixture fixture;
    TEgzaminForm *exam = fixture.StartExam();
    QString whileOpen;
    bool endedWhileOpen = true;
    bool modalWhileOpen = false;
    WhenModalOpens([&](QWidget *window) {
        // The time runs out while the question is open.
        fixture.clock.Advance(qint64(25 * 60 + 3) * 1000);
        exam->TimerTimer();
        whileOpen = exam->Czas()->text();
        endedWhileOpen = exam->Session().Phase() == ExamPhase::Finished;
        modalWhileOpen = exam->IsModal();
        // The floppy and final messages of the end, should it come.
        MessageWindowAnswers().AnswerNext(ModalResult::Ok);
        MessageWindowAnswers().AnswerNext(ModalResult::Ok);
        qobject_cast<TOskMessageForm *>(window)->Finish(static_cast<ModalResult>(answer));
    });
    exam->BackButtonClick();
    QCOMPARE(whileOpen, QStringLiteral("Oczekiwanie"));
    QVERIFY(!endedWhileOpen);
    QVERIFY(modalWhileOpen);
    QVERIFY(!exam->IsModal());
    if (answer == int(ModalResult::Yes)) {
        QCOMPARE(exam->Session().Phase(), ExamPhase::Finished);
        return;
    }
    QCOMPARE(exam->Session().Phase(), ExamPhase::Running);
    exam->TimerTimer();
    QCOMPARE(exam->Session().Phase(), ExamPhase::Finished);
    QVERIFY(fixture.unanswered.isEmpty());
}

void TestExamScreen::keypadPictureHoldsTheEndBack()
{
    Fixture fixture;
    TEgzaminForm *exam = fixture.StartExam();
    bool keypadShown = false;
    bool endedWhileOpen = true;
    WhenModalOpens([&](QWidget *window) {
        keypadShown = qobject_cast<TKlawiaturaEgzaminacyjnaForm *>(window) != nullptr;
        fixture.clock.Advance(qint64(26 * 60) * 1000);
        exam->TimerTimer();
        endedWhileOpen = exam->Session().Phase() == ExamPhase::Finished;
        qobject_cast<TOskMessageForm *>(window)->Finish(ModalResult::Ok);
    });
    exam->ReklamaLabelClick();
    QVERIFY(keypadShown);
    QVERIFY(!endedWhileOpen);
    QCOMPARE(exam->Czas()->text(), QStringLiteral("Oczekiwanie"));
    MessageWindowAnswers().AnswerNext(ModalResult::Ok);
    MessageWindowAnswers().AnswerNext(ModalResult::Ok);
    exam->TimerTimer(); // the first tick after the window closed
    QCOMPARE(exam->Session().Phase(), ExamPhase::Finished);
}

void TestExamScreen::finishedGridAndCorrectAnswers()
{
    Fixture fixture;
    TEgzaminForm *exam = fixture.StartExam();
    Fixture::Answer(*exam, 1, true);
    Fixture::Answer(*exam, 2, false);
    Fixture::Answer(*exam, 4, true);
    exam->ShowPytanie(6);
    exam->PoprawnaButtonClick(); // only after the end
    QVERIFY(!exam->Session().Mark(6, 1));

    Fixture::EndWithYes(*exam, 2);
    QVERIFY(!exam->PoprawnaButton()->isHidden());
    // Question 1 is shown again: it keeps its verdict's colour, framed.
    QCOMPARE(exam->GridButton(1)->Background(), Right.background);
    QCOMPARE(exam->GridButton(1)->BorderWidth(), 3);
    QCOMPARE(exam->GetStan(1), GridState::Right);
    QVERIFY(LookOf(exam->GridButton(2)) == Wrong);
    QVERIFY(LookOf(exam->GridButton(3)) == Wrong); // not answered
    QVERIFY(LookOf(exam->GridButton(4)) == Right);
    QVERIFY(LookOf(exam->GridButton(6)) == Wrong);
    QVERIFY(exam->WynikLabel()->text().startsWith(QStringLiteral("Liczba odpowiedzi błędnych: 16. Wynik: negatywny.")));
    exam->NextButtonClick();
    QVERIFY(LookOf(exam->GridButton(1)) == Right);
    QCOMPARE(exam->GridButton(1)->BorderWidth(), 1);
    QCOMPARE(exam->GridButton(2)->Background(), Wrong.background);

    // Poprawna: the key on the letters beside the learner's marks (A only) on the rows;
    // pressed again, the marks alone. Neither changes a mark.
    const std::array<bool, 3> key = Key(2);
    const auto rowColour = [](bool marked) {
        return QColor(marked ? QuestionView::MarkedColour : QuestionView::UnmarkedColour);
    };
    exam->PoprawnaButtonClick();
    QVERIFY(!exam->KluczLabel()->isHidden());
    for (int k = 1; k <= 3; ++k) {
        QCOMPARE(exam->View().Letter(k)->Background(),
                 key[k - 1] ? QColor(QuestionView::KeyColour) : rowColour(k == 1));
        QCOMPARE(exam->View().AnswerText(k)->Background(), rowColour(k == 1));
    }
    exam->PoprawnaButtonClick();
    QVERIFY(exam->KluczLabel()->isHidden());
    for (int k = 1; k <= 3; ++k)
        QCOMPARE(exam->View().Letter(k)->Background(), rowColour(k == 1));
    QVERIFY(exam->Session().Mark(2, 1) && !exam->Session().Mark(2, 2) && !exam->Session().Mark(2, 3));

    // Clicks on answers after the end change nothing; leaving, the grid stays as judged
    // (question 3, unanswered, has the key A).
    exam->PoprawnaButtonClick();
    exam->NextButtonClick();
    QVERIFY(exam->KluczLabel()->isHidden()); // a move hides the key
    QVERIFY(LookOf(exam->GridButton(2)) == Wrong);
    exam->_odp_1_Click();
    QVERIFY(!exam->Session().Mark(3, 1));
    QCOMPARE(exam->View().AnswerText(1)->Background(), rowColour(false));
    exam->B_Click(4);
    QVERIFY(LookOf(exam->GridButton(3)) == Wrong);
}

void TestExamScreen::finishedScreenButtons()
{
    Fixture fixture;
    fixture.app.catalogue.Register(
        ScreenId::LearnMenu, [](QWidget *parent, Station &station) { return new LearnMenuStandIn(parent, station); });
    fixture.app.ShowOffScreen();
    TEgzaminForm *exam = fixture.StartExam();
    Fixture::EndWithYes(*exam, 2);
    QVERIFY(exam->BackButton()->isHidden());
    QVERIFY(!exam->NowyEgzaminButton()->isHidden());
    QVERIFY(!exam->NaukaButton()->isHidden());
    QVERIFY(!exam->ZakonczProgramButton()->isHidden());

    // Nowy egzamin: a fresh screen, running.
    const QPointer<TEgzaminForm> first(exam);
    exam->NowyEgzaminButtonClick();
    MainFormFixture::FreeReleasedScreens();
    QVERIFY(!first);
    TEgzaminForm *second = fixture.Current<TEgzaminForm>();
    QVERIFY(second);
    QCOMPARE(second->Session().Phase(), ExamPhase::Running);
    QVERIFY(second->Timer().isActive());

    Fixture::EndWithYes(*second, 2);
    second->NaukaButtonClick();
    QVERIFY(fixture.Current<LearnMenuStandIn>());

    Fixture again;
    again.app.ShowOffScreen();
    TEgzaminForm *third = again.StartExam();
    Fixture::EndWithYes(*third, 2);
    MessageWindowAnswers().Reset();
    MessageWindowAnswers().AnswerNext(ModalResult::No);
    third->ZakonczProgramButtonClick();
    QVERIFY(again.Main().isVisible());
    QCOMPARE(MessageWindowAnswers().ShownWindows().last().message,
             QStringLiteral("Czy na pewno chcesz zakończyć program?"));
    MessageWindowAnswers().AnswerNext(ModalResult::Yes);
    third->ZakonczProgramButtonClick();
    QVERIFY(!again.Main().isVisible());
}

void TestExamScreen::backButtonAfterTheEndOpensTheMainMenu()
{
    Fixture fixture;
    TEgzaminForm *exam = fixture.StartExam();
    MessageWindowAnswers().AnswerNext(ModalResult::No);
    exam->BackButtonClick(); // running: asks, and NIE goes on
    QCOMPARE(fixture.Messages(), QStringList{QStringLiteral("Czy na pewno chcesz zakończyć egzamin?")});
    QCOMPARE(fixture.Current<TEgzaminForm>(), exam);
    Fixture::EndWithYes(*exam, 2);
    QCOMPARE(fixture.Current<TEgzaminForm>(), exam);
    exam->BackButtonClick(); // hidden now; reached by the keys
    QVERIFY(fixture.Current<TMenuForm>());
}

void TestExamScreen::settingsThatDoNotFit_data()
{
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("clock");
    QTest::addColumn<int>("gridShown");
    QTest::newRow("defaults") << ""
                              << "25:00" << 18;
    QTest::newRow("20 questions in 30 minutes") << "[B]\nCzas=30\nPytań=20"
                                                << "30:00" << 20;
    QTest::newRow("no questions") << "[B]\nPytań=0"
                                  << "25:00" << 18;
    QTest::newRow("negative count") << "[B]\nPytań=-4"
                                    << "25:00" << 18;
    QTest::newRow("more questions than the grid") << "[B]\nPytań=40"
                                                  << "25:00" << 36;
    QTest::newRow("no time") << "[B]\nCzas=0"
                             << "25:00" << 18;
    QTest::newRow("negative time") << "[B]\nCzas=-10"
                                   << "25:00" << 18;
    QTest::newRow("time beyond a day") << "[B]\nCzas=99999999"
                                       << "1440:00" << 18;
}

void TestExamScreen::settingsThatDoNotFit()
{
    QFETCH(QString, info);
    QFETCH(QString, clock);
    QFETCH(int, gridShown);
    Options options;
    options.info = info;
    options.sets = {{1, SetLines(40)}};
    Fixture fixture(options);
    TEgzaminForm *exam = fixture.StartExam();
    exam->TimerTimer();
    QCOMPARE(exam->Czas()->text(), clock);
    for (int n = 1; n <= 36; ++n)
        QCOMPARE(exam->GridButton(n)->isHidden(), n > gridShown);
    QCOMPARE(exam->Session().QuestionCount(), gridShown);
    QCOMPARE(exam->Session().SetLength(), gridShown); // a longer set keeps its first lines
    exam->B_Click(gridShown);
    QVERIFY(!exam->NextButton()->isEnabled());
    exam->NextButtonClick();
    QCOMPARE(exam->Session().Current(), gridShown);

    Fixture::EndWithYes(*exam, 2);
    QCOMPARE(fixture.Messages().last(), ExamEnd::FinalMessage(gridShown));
}

void TestExamScreen::missingSetFile()
{
    Options options;
    options.sets = {{2, SetLines(18)}}; // the draw names B_1.txt, which is not there
    Fixture fixture(options);
    TEgzaminForm *exam = fixture.StartExam();
    QVERIFY(exam);
    QCOMPARE(exam->Session().Current(), 0);
    QCOMPARE(exam->Info()->text(), QStringLiteral("999"));
    QVERIFY(exam->View().QuestionText()->text().isEmpty());
    QVERIFY(exam->Timer().isActive());
    exam->TimerTimer();
    QCOMPARE(exam->Czas()->text(), QStringLiteral("25:00"));
    QVERIFY(!exam->GridButton(18)->isHidden());
    exam->B_Click(3);
    exam->_odp_1_Click();
    exam->NextButtonClick();
    QCOMPARE(exam->Session().Current(), 0);
    QCOMPARE(exam->View().Letter(1)->Background(), QColor(Qt::white));

    Fixture::EndWithYes(*exam, 2);
    QCOMPARE(fixture.Messages().last(), ExamEnd::FinalMessage(18));
    for (int n = 1; n <= 18; ++n)
        QVERIFY(LookOf(exam->GridButton(n)) == Wrong);
    exam->PoprawnaButtonClick(); // no question to show the answers of
    QCOMPARE(exam->Session().Current(), 0);
}

void TestExamScreen::setShorterAndLongerThanTheCount()
{
    Options options;
    options.sets = {{1, SetLines(10)}};
    Fixture fixture(options);
    TEgzaminForm *exam = fixture.StartExam();
    QCOMPARE(exam->Session().SetLength(), 10);
    QVERIFY(!exam->GridButton(18)->isHidden());
    exam->B_Click(12); // no question there
    QCOMPARE(exam->Session().Current(), 1);
    exam->B_Click(10);
    QVERIFY(!exam->NextButton()->isEnabled());
    Fixture::AnswerAll(*exam, {});
    Fixture::EndWithYes(*exam, 2);
    // The ten questions right, the eight places without a question wrong.
    QCOMPARE(fixture.Messages().last(), ExamEnd::FinalMessage(8));
    QVERIFY(LookOf(exam->GridButton(10)) == Right);
    QVERIFY(LookOf(exam->GridButton(11)) == Wrong);
}

QTEST_MAIN(TestExamScreen)
#include "tst_examscreen.moc"
