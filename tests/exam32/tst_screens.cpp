// The screens of today's exam form on the program's main window, a manual clock and a small
// bank: the way in from the main menu, what the exam screen shows of the session, the end
// with its confirmation, the result and its review, the keys and keypad bytes.
#include "Exam32ScreenFixture.h"

#include "Exam32Keys.h"
#include "Exam32MediaView.h"
#include "FilmView.h"
#include "FlatButton.h"
#include "FramedLabel.h"
#include "KeyRouter.h"
#include "LinkLabel.h"
#include "QuestionView.h"
#include "TEgzamin32Form.h"
#include "TEgzamin32IntroForm.h"
#include "TEgzamin32WynikForm.h"
#include "TOskMessageForm.h"

#include <QApplication>
#include <QLabel>
#include <QTextEdit>
#include <QTimer>

using namespace Exam32ScreenTest;

namespace {

TEgzamin32IntroForm *OpenIntro(Fixture &fixture)
{
    auto *menu = fixture.Current<TMenuForm>();
    if (!menu)
        return nullptr;
    menu->Egzamin32LabelClick();
    MainFormFixture::FreeReleasedScreens();
    return fixture.Current<TEgzamin32IntroForm>();
}

TEgzamin32Form *StartExam(Fixture &fixture, const QString &language = QStringLiteral("pl"))
{
    TEgzamin32IntroForm *intro = OpenIntro(fixture);
    if (!intro)
        return nullptr;
    intro->ChooseLanguage(language);
    intro->StartButtonClick();
    MainFormFixture::FreeReleasedScreens();
    return fixture.Current<TEgzamin32Form>();
}

int CurrentNumber(const TEgzamin32Form &exam)
{
    return exam.Session()->Current().question.number;
}

QChar WrongAnswer(int number)
{
    const QChar right = RightAnswer(number);
    if (number > 100)
        return right == u'A' ? QLatin1Char('B') : QLatin1Char('A');
    return right == u'T' ? QLatin1Char('N') : QLatin1Char('T');
}

void Press(TEgzamin32Form &exam, QChar answer)
{
    switch (answer.unicode()) {
    case u'T':
        exam.TakClick();
        break;
    case u'N':
        exam.NieClick();
        break;
    case u'A':
        exam.AClick();
        break;
    case u'B':
        exam.BClick();
        break;
    default:
        exam.CClick();
        break;
    }
}

bool IsMarked(const FramedLabel *answer)
{
    return answer->Background() == QColor(QuestionView::MarkedColour);
}

// Answers the message window open now, once the event loop runs inside it.
void AnswerOpenMessage(ModalResult result, const std::function<void()> &before = {})
{
    QTimer::singleShot(0, [result, before] {
        if (before)
            before();
        if (auto *window = qobject_cast<TOskMessageForm *>(QApplication::activeModalWidget()))
            window->Finish(result);
    });
}

} // namespace

class TestExam32Screens : public QObject
{
    Q_OBJECT

private slots:
    void init() { MessageWindowAnswers().Reset(); }
    void menuLinkOpensTheStartScreen();
    void startScreenNamesRulesAndBank();
    void tooSmallBankRefusesToStart();
    void examScreenShowsWhatTheSessionSays();
    void filmThatCannotPlayLeavesTheQuestionGoingOn();
    void wholeExamScoredAndReviewed_data();
    void wholeExamScoredAndReviewed();
    void endConfirmationLetsTheClockRunOn_data();
    void endConfirmationLetsTheClockRunOn();
    void questionsInTheChosenLanguage();
    void mediaScaledKeepingProportions_data();
    void mediaScaledKeepingProportions();
    void keysAndBytesOfTheExamScreen_data();
    void keysAndBytesOfTheExamScreen();
};

void TestExam32Screens::menuLinkOpensTheStartScreen()
{
    Fixture fixture;
    auto *menu = fixture.Current<TMenuForm>();
    QVERIFY(menu);
    LinkLabel *link = menu->Egzamin32Label();
    QCOMPARE(link->text(), QStringLiteral("Egzamin państwowy: 32 pytania, 25 minut"));
    QCOMPARE(link->pos(), QPoint(48, 312));
    QVERIFY2(link->width() <= 250, qPrintable(QString::number(link->width())));
    // The link's text is not cut: it fits in its width.
    QVERIFY(QFontMetrics(link->font()).horizontalAdvance(link->text()) <= link->width());
    // It covers none of the menu's own controls.
    for (const QWidget *other : menu->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other == link || other == menu->AppImage() || !other->isVisibleTo(menu))
            continue;
        QVERIFY2(!other->geometry().intersects(link->geometry()), qPrintable(other->objectName()));
    }

    fixture.app.station->State().category = Category::FromIndex(0);
    menu->Egzamin32LabelClick();
    MainFormFixture::FreeReleasedScreens();
    QVERIFY(fixture.Current<TEgzamin32IntroForm>());
    QCOMPARE(fixture.app.station->Category(), Category::B());
}

void TestExam32Screens::startScreenNamesRulesAndBank()
{
    Fixture fixture;
    TEgzamin32IntroForm *intro = OpenIntro(fixture);
    QVERIFY(intro);
    const QString rules = intro->findChild<QLabel *>(QStringLiteral("RulesLabel"))->text();
    for (const char *part : {"32 pytań", "20 pytań podstawowych", "12 pytań specjalistycznych", "74 punkty",
                             "68 punktów", "20 s", "15 s", "50 s", "25 minut", "nie można wracać"})
        QVERIFY2(rules.contains(QString::fromUtf8(part)), part);
    QCOMPARE(intro->BankLabel()->text(), QStringLiteral("Pytania: własne pytania programu (liczba pytań: 32)."));
    QCOMPARE(intro->ChosenLanguage(), QStringLiteral("pl"));
    QVERIFY(IsMarked(intro->LanguageChoice(0)));
    intro->ChooseLanguage(QStringLiteral("uk"));
    QVERIFY(!IsMarked(intro->LanguageChoice(0)));
    QVERIFY(IsMarked(intro->LanguageChoice(3)));
    QCOMPARE(intro->LanguageChoice(3)->text(), QStringLiteral("Українська"));
    // Neither the way back nor anything but START takes the focus.
    QCOMPARE(intro->BackButton()->focusPolicy(), Qt::NoFocus);

    intro->PressBackButton();
    MainFormFixture::FreeReleasedScreens();
    QVERIFY(fixture.Current<TMenuForm>());
}

void TestExam32Screens::tooSmallBankRefusesToStart()
{
    Fixture fixture(BankText(19, 12));
    TEgzamin32IntroForm *intro = OpenIntro(fixture);
    QVERIFY(intro);
    MessageWindowAnswers().AnswerNext(ModalResult::Ok);
    intro->StartButtonClick();
    MainFormFixture::FreeReleasedScreens();
    QCOMPARE(fixture.Current<TEgzamin32IntroForm>(), intro);
    QCOMPARE(MessageWindowAnswers().ShownWindows().size(), 1);
    const QString message = MessageWindowAnswers().ShownWindows().front().message;
    QVERIFY2(message.startsWith(QStringLiteral("Nie można rozpocząć egzaminu")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("19")), qPrintable(message));
}

void TestExam32Screens::examScreenShowsWhatTheSessionSays()
{
    Fixture fixture;
    TEgzamin32Form *exam = StartExam(fixture);
    QVERIFY(exam);
    QVERIFY(exam->Timer().isActive());
    QCOMPARE(exam->Media().size(), TEgzamin32Form::MediaSize);
    // Skip the film question: its phases are tested apart.
    if (CurrentNumber(*exam) == 2) {
        exam->NextClick();
        exam->NextClick();
    }
    const int number = CurrentNumber(*exam);
    QCOMPARE(exam->PlaceLabel()->text(), QStringLiteral("Pytanie %1 z 32").arg(exam->Session()->CurrentIndex() + 1));
    QCOMPARE(exam->KindLabel()->text(), QStringLiteral("PODSTAWOWY"));
    QCOMPARE(exam->PointsLabel()->text(),
             QStringLiteral("Wartość pytania: %1 pkt").arg(exam->Session()->Current().points));
    QCOMPARE(exam->QuestionText()->text(), QStringLiteral("Czy wolno tu jechać %1?").arg(number));
    QVERIFY(exam->AnswerButton('T')->isVisibleTo(exam));
    QVERIFY(!exam->AnswerButton('A')->isVisibleTo(exam));

    const QString examLeft = exam->ExamTime()->text();
    fixture.clock.Advance(5000);
    exam->TimerTimer();
    QCOMPARE(exam->PhaseLabel()->text(), QStringLiteral("Czas na zapoznanie się z pytaniem"));
    QCOMPARE(exam->PhaseTime()->text(), QStringLiteral("15"));
    QVERIFY(exam->StartButton()->isVisibleTo(exam));
    QVERIFY(exam->ExamTime()->text() < examLeft);

    // No answer is taken while the question is read.
    exam->TakClick();
    QVERIFY(!IsMarked(exam->AnswerButton('T')));
    exam->StartClick();
    QCOMPARE(exam->PhaseLabel()->text(), QStringLiteral("Czas na udzielenie odpowiedzi"));
    QCOMPARE(exam->PhaseTime()->text(), QStringLiteral("15"));
    QVERIFY(!exam->StartButton()->isVisibleTo(exam));
    exam->TakClick();
    QVERIFY(IsMarked(exam->AnswerButton('T')));
    exam->NieClick();
    QVERIFY(IsMarked(exam->AnswerButton('N')));
    QVERIFY(!IsMarked(exam->AnswerButton('T')));

    // The answering time runs out: the next question comes by itself, its answer unmarked.
    fixture.clock.Advance(15000);
    exam->TimerTimer();
    QVERIFY(CurrentNumber(*exam) != number);
    QVERIFY(!IsMarked(exam->AnswerButton('N')));

    while (exam->Session()->Current().question.IsBasic())
        exam->NextClick();
    QCOMPARE(exam->PlaceLabel()->text(), QStringLiteral("Pytanie 21 z 32"));
    QCOMPARE(exam->KindLabel()->text(), QStringLiteral("SPECJALISTYCZNY"));
    QCOMPARE(exam->PhaseTime()->text(), QStringLiteral("50"));
    QVERIFY(!exam->AnswerButton('T')->isVisibleTo(exam));
    QVERIFY(exam->AnswerButton('B')->isVisibleTo(exam));
    const int specialist = CurrentNumber(*exam);
    QCOMPARE(exam->AnswerButton('C')->text(), QStringLiteral("Jadę %1.").arg(specialist));
    exam->CClick();
    QVERIFY(IsMarked(exam->AnswerButton('C')));
}

void TestExam32Screens::filmThatCannotPlayLeavesTheQuestionGoingOn()
{
    Fixture fixture;
    TEgzamin32Form *exam = StartExam(fixture);
    QVERIFY(exam);
    while (CurrentNumber(*exam) != 2)
        exam->NextClick();
    QVERIFY(exam->Media().ShowsFilm());
    QCOMPARE(exam->Media().Film().Path(), fixture.folder + QStringLiteral("Dane/Egzamin32/media/f2.mp4"));
    exam->StartClick();
    QTRY_COMPARE(exam->Session()->Phase(), Exam32Phase::Answering);
    QCOMPARE(CurrentNumber(*exam), 2);
    exam->NieClick();
    QVERIFY(IsMarked(exam->AnswerButton('N')));
}

void TestExam32Screens::wholeExamScoredAndReviewed_data()
{
    QTest::addColumn<QList<int>>("runOut"); // numbers left to run out
    QTest::addColumn<QList<int>>("wrong");  // numbers answered wrongly
    QTest::newRow("all right") << QList<int>{} << QList<int>{};
    QTest::newRow("a basic question of 3 points runs out") << QList<int>{3} << QList<int>{};
    QTest::newRow("a 1-point basic and a 3-point specialist wrong") << QList<int>{} << QList<int>{20, 101};
    QTest::newRow("below the pass mark") << QList<int>{3} << QList<int>{5, 102};
}

void TestExam32Screens::wholeExamScoredAndReviewed()
{
    QFETCH(QList<int>, runOut);
    QFETCH(QList<int>, wrong);
    Fixture fixture;
    TEgzamin32Form *exam = StartExam(fixture);
    QVERIFY(exam);
    const QPointer<TEgzamin32Form> guard(exam);
    int expected = 74;
    std::map<int, int> placeOf;
    while (guard && fixture.Current<TEgzamin32Form>() == exam) {
        const int number = CurrentNumber(*exam);
        placeOf[number] = exam->Session()->CurrentIndex();
        const bool basic = exam->Session()->Current().question.IsBasic();
        if (runOut.contains(number)) {
            expected -= PointsOf(number);
            const int index = exam->Session()->CurrentIndex();
            fixture.clock.Advance(basic ? 20000 : 0);
            exam->TimerTimer();
            fixture.clock.Advance(basic ? 15000 : 50000);
            exam->TimerTimer();
            MainFormFixture::FreeReleasedScreens();
            if (guard && fixture.Current<TEgzamin32Form>() == exam)
                QCOMPARE(exam->Session()->CurrentIndex(), index + 1);
            continue;
        }
        if (basic)
            exam->StartClick();
        QTRY_VERIFY(exam->Session()->CanAnswer());
        if (wrong.contains(number)) {
            expected -= PointsOf(number);
            Press(*exam, WrongAnswer(number));
        } else {
            Press(*exam, RightAnswer(number));
        }
        fixture.clock.Advance(1000);
        exam->NextClick();
        MainFormFixture::FreeReleasedScreens();
    }
    QCOMPARE(int(placeOf.size()), 32);

    auto *result = fixture.Current<TEgzamin32WynikForm>();
    QVERIFY(result);
    const Exam32Outcome &outcome = result->Outcome();
    QCOMPARE(outcome.total, expected);
    QCOMPARE(outcome.endedBy, Exam32End::Completed);
    QCOMPARE(result->SummaryLabel()->text(), QStringLiteral("Wynik: %1 / 74 pkt").arg(expected));
    QCOMPARE(result->VerdictLabel()->text(),
             expected >= 68 ? QStringLiteral("Wynik pozytywny") : QStringLiteral("Wynik negatywny"));

    // The review: the boxes by what became of each question, the details of one of them.
    for (const auto &[number, place] : placeOf) {
        const QRgb colour = result->Box(place)->Background().rgb();
        if (runOut.contains(number))
            QCOMPARE(colour, qRgb(216, 216, 216));
        else if (wrong.contains(number))
            QCOMPARE(colour, qRgb(255, 128, 128));
        else
            QCOMPARE(colour, QuestionView::MarkedColour);
    }
    const int shown = wrong.isEmpty() ? (runOut.isEmpty() ? 101 : runOut.front()) : wrong.back();
    result->ShowItem(placeOf[shown]);
    const QString details = result->Details()->toPlainText();
    const QChar given = wrong.contains(shown) ? WrongAnswer(shown)
        : runOut.contains(shown)              ? QChar()
                                              : RightAnswer(shown);
    const auto name = [](QChar answer) {
        return answer.isNull() ? QStringLiteral("brak odpowiedzi")
            : answer == u'T'   ? QStringLiteral("TAK")
            : answer == u'N'   ? QStringLiteral("NIE")
                               : QString(answer);
    };
    QVERIFY2(details.contains(QStringLiteral("Twoja odpowiedź: ") + name(given)), qPrintable(details));
    QVERIFY2(details.contains(QStringLiteral("Poprawna odpowiedź: ") + name(RightAnswer(shown))), qPrintable(details));
    const int won = given == RightAnswer(shown) ? PointsOf(shown) : 0;
    QVERIFY2(details.contains(QStringLiteral("Punkty: %1 / %2").arg(won).arg(PointsOf(shown))), qPrintable(details));
    QCOMPARE(details.contains(QStringLiteral("Podstawa prawna: Ustawa: art. 25 ust. 1")), shown == 101);

    // The film is in the review, replayable; a picture question has no replay.
    result->ShowItem(placeOf[2]);
    QVERIFY(result->Media().ShowsFilm());
    QVERIFY(result->ReplayButton()->isVisibleTo(result));
    result->ShowItem(placeOf[1]);
    QVERIFY(!result->Media().ShowsFilm());
    QVERIFY(!result->Media().Shown().isNull());
    QVERIFY(!result->ReplayButton()->isVisibleTo(result));

    result->PressBackButton();
    MainFormFixture::FreeReleasedScreens();
    QVERIFY(fixture.Current<TMenuForm>());
}

void TestExam32Screens::endConfirmationLetsTheClockRunOn_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("NIE: the question ran out meanwhile and moves on") << int(ModalResult::No);
    QTest::newRow("TAK: the exam ends") << int(ModalResult::Yes);
}

void TestExam32Screens::endConfirmationLetsTheClockRunOn()
{
    QFETCH(int, answer);
    Fixture fixture;
    TEgzamin32Form *exam = StartExam(fixture);
    QVERIFY(exam);
    if (CurrentNumber(*exam) == 2)
        exam->NextClick();
    const int index = exam->Session()->CurrentIndex();
    exam->StartClick();
    Press(*exam, RightAnswer(CurrentNumber(*exam)));

    int indexUnderTheQuestion = -1;
    QString phaseTimeUnderTheQuestion;
    AnswerOpenMessage(ModalResult(answer), [&] {
        // 40 s pass under the question: the 15 s of answering, then 25 s of the next
        // question's reading, of which it has 20.
        fixture.clock.Advance(40000);
        exam->TimerTimer();
        indexUnderTheQuestion = exam->Session()->CurrentIndex();
        phaseTimeUnderTheQuestion = exam->PhaseTime()->text();
    });
    exam->PressBackButton();
    MainFormFixture::FreeReleasedScreens();
    QCOMPARE(indexUnderTheQuestion, index);
    QCOMPARE(phaseTimeUnderTheQuestion, QStringLiteral("0"));

    if (ModalResult(answer) == ModalResult::No) {
        // The answer stands, and the time that passed under the question was not given back.
        QCOMPARE(fixture.Current<TEgzamin32Form>(), exam);
        QCOMPARE(exam->Session()->CurrentIndex(), index + 1);
        QVERIFY(exam->Session()->CanAnswer());
        QVERIFY(exam->Session()->PhaseMsLeft() <= 25000);
        QCOMPARE(exam->Session()->GivenAnswer(index),
                 RightAnswer(exam->Session()->Questions()[std::size_t(index)].question.number));
        return;
    }
    auto *result = fixture.Current<TEgzamin32WynikForm>();
    QVERIFY(result);
    QCOMPARE(result->Outcome().endedBy, Exam32End::Ended);
    QCOMPARE(result->Outcome().total, result->Outcome().items[std::size_t(index)].points);
}

void TestExam32Screens::questionsInTheChosenLanguage()
{
    Fixture fixture;
    TEgzamin32Form *exam = StartExam(fixture, QStringLiteral("uk"));
    QVERIFY(exam);
    bool sawTranslated = false;
    bool sawFallback = false;
    while (exam->Session()->Current().question.IsBasic()) {
        const int number = CurrentNumber(*exam);
        if (number == 1) {
            QCOMPARE(exam->QuestionText()->text(), QStringLiteral("Чи можна тут їхати 1?"));
            sawTranslated = true;
        } else if (number == 3) {
            QCOMPARE(exam->QuestionText()->text(), QStringLiteral("Czy wolno tu jechać 3?"));
            sawFallback = true;
        }
        exam->NextClick();
    }
    QVERIFY(sawTranslated && sawFallback);
    while (CurrentNumber(*exam) != 101)
        exam->NextClick();
    // Its Ukrainian text has no answers: the whole question stays Polish.
    QCOMPARE(exam->QuestionText()->text(), QStringLiteral("Co robisz 101?"));
    QCOMPARE(exam->AnswerButton('A')->text(), QStringLiteral("Hamuję 101."));
}

void TestExam32Screens::mediaScaledKeepingProportions_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("4:3 fills the height") << QSize(320, 240) << QSize(480, 360);
    QTest::newRow("16:9 larger, shrunk") << QSize(1280, 720) << QSize(640, 360);
    QTest::newRow("16:9 exact") << QSize(640, 360) << QSize(640, 360);
    QTest::newRow("wide fills the width") << QSize(800, 200) << QSize(640, 160);
    QTest::newRow("tall") << QSize(200, 400) << QSize(180, 360);
}

void TestExam32Screens::mediaScaledKeepingProportions()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.png"));
    WritePicture(file, picture, Qt::red);
    QWidget parent;
    Exam32MediaView view(dir.path(), &parent);
    view.setGeometry(0, 0, 640, 360);
    view.Show(file, false);
    QCOMPARE(view.Shown().size(), shown);
    QVERIFY(!view.Placeholder()->isVisibleTo(&view));

    // Decoded ahead, the same picture.
    view.Show(QString(), false);
    QVERIFY(view.Shown().isNull());
    view.Preload(file);
    view.Show(file, false);
    QCOMPARE(view.Shown().size(), shown);

    // A file that is no picture, or none there: the placeholder names it.
    WriteFile(dir.filePath(QStringLiteral("broken.jpg")), QByteArrayLiteral("JFIF but no picture"));
    for (const QString &name : {QStringLiteral("broken.jpg"), QStringLiteral("missing.png")}) {
        view.Show(dir.filePath(name), false);
        QVERIFY(view.Shown().isNull());
        QVERIFY(view.Placeholder()->isVisibleTo(&view));
        QVERIFY2(view.Placeholder()->text().contains(name), qPrintable(view.Placeholder()->text()));
    }
}

void TestExam32Screens::keysAndBytesOfTheExamScreen_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("byte");
    const std::vector<Exam32Keys::Row> &table = Exam32Keys::ExamScreen();
    for (int r = 0; r < int(table.size()); ++r) {
        QTest::newRow(qPrintable(table[std::size_t(r)].text + QStringLiteral(", keys"))) << r << false;
        QTest::newRow(
            qPrintable(table[std::size_t(r)].text + QStringLiteral(", byte %1").arg(table[std::size_t(r)].byte)))
            << r << true;
    }
}

void TestExam32Screens::keysAndBytesOfTheExamScreen()
{
    QFETCH(int, row);
    QFETCH(bool, byte);
    const Exam32Keys::Row &entry = Exam32Keys::ExamScreen()[std::size_t(row)];
    const KeyRouter router = KeyRouter::Program();
    using M = Exam32Keys::Meaning;

    // Each key of the row (or its byte) on a fresh exam, at a question of the right kind and
    // phase, does what the row says.
    const std::vector<int> codes = byte ? std::vector<int>{entry.byte} : entry.keys;
    QVERIFY(!codes.empty());
    for (const int code : codes) {
        MessageWindowAnswers().Reset();
        Fixture fixture;
        TEgzamin32Form *exam = StartExam(fixture);
        QVERIFY(exam);
        const bool specialist = entry.meaning == M::A || entry.meaning == M::B || entry.meaning == M::C;
        while (exam->Session()->Current().question.IsBasic() == specialist || CurrentNumber(*exam) == 2)
            exam->NextClick();
        const bool answering = entry.meaning != M::Start && entry.meaning != M::Next && entry.meaning != M::End;
        if (answering && !specialist)
            exam->StartClick();
        const int index = exam->Session()->CurrentIndex();
        const Exam32Phase phase = exam->Session()->Phase();
        if (entry.meaning == M::End)
            MessageWindowAnswers().AnswerNext(ModalResult::No);

        if (byte)
            router.RouteByte(exam, static_cast<unsigned char>(code));
        else
            router.RouteKey(exam, code);

        switch (entry.meaning) {
        case M::Tak:
            QCOMPARE(exam->Session()->GivenAnswer(index), QChar(u'T'));
            break;
        case M::Nie:
            QCOMPARE(exam->Session()->GivenAnswer(index), QChar(u'N'));
            break;
        case M::A:
        case M::B:
        case M::C:
            QCOMPARE(exam->Session()->GivenAnswer(index), entry.text.front());
            break;
        case M::Next:
            QCOMPARE(exam->Session()->CurrentIndex(), index + 1);
            break;
        case M::Start:
            QCOMPARE(phase, Exam32Phase::Reading);
            QCOMPARE(exam->Session()->Phase(), Exam32Phase::Answering);
            break;
        case M::End:
            QCOMPARE(MessageWindowAnswers().ShownWindows().size(), 1);
            QCOMPARE(MessageWindowAnswers().ShownWindows().front().message,
                     QStringLiteral("Czy na pewno chcesz zakończyć egzamin?"));
            QCOMPARE(fixture.Current<TEgzamin32Form>(), exam);
            break;
        }
    }
}

QTEST_MAIN(TestExam32Screens)
#include "tst_screens.moc"
