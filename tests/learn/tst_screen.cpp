// The learning screen, driven through its handlers (as clicks, keys and the keypad do) on a
// program folder of the test's own, with the message hook answering and recording: its
// controls, the moves through a section with their verdicts, the legal basis, pictures, the
// hints, and the progress stored when the learner leaves.
#include "LearnFixture.h"

#include "FlatButton.h"
#include "FramedLabel.h"
#include "HtmlView.h"
#include "KeyRouter.h"
#include "PictureArea.h"
#include "QuestionView.h"
#include "ScreenRelease.h"
#include "TNaukaDzialMenuForm.h"
#include "TNaukaForm.h"
#include "TPodpowiedzForm.h"

#include <Category.h>

#include <QEnterEvent>
#include <QLabel>
#include <QPointer>

namespace {

const QString SetName = QStringLiteral("b.txt");

// Five questions: the first has A as its only right answer; every one has a right answer.
QStringList FiveKeys()
{
    const auto onlyA = [](const TQuestion &q) { return q.V1 && !q.V2 && !q.V3; };
    const auto someRight = [](const TQuestion &q) { return q.V1 || q.V2 || q.V3; };
    return BankKeys::Where(onlyA, 1) + BankKeys::Where(someRight, 5).mid(1, 4);
}

// The learning screen of the set, as the section menu opens it.
TNaukaForm *OpenLearning(LearnFixture &fixture, const QString &set, int start)
{
    fixture.main->GetStation().State().learnSetName = set;
    auto *learn = qobject_cast<TNaukaForm *>(fixture.main->OpenForm(ScreenId::Learn));
    learn->LoadZestaw(set, start);
    return learn;
}

// Answers the next messages with OK.
void AnswerOk(int count)
{
    for (int i = 0; i < count; ++i)
        MessageWindowAnswers().AnswerNext(ModalResult::Ok);
}

bool Near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) < 16 && std::abs(a.green() - b.green()) < 16
        && std::abs(a.blue() - b.blue()) < 16;
}

} // namespace

class TestLearnScreen : public QObject
{
    Q_OBJECT

private slots:
    void controlsStandAtTheirPlaces_data();
    void controlsStandAtTheirPlaces();
    void resumingShowsPositionAndEnablesMoves();
    void legalBasisIsReadForEachQuestion();
    void movesShowTheVerdictFirst_data();
    void movesShowTheVerdictFirst();
    void revealedAnswersAreColoured();
    void wrongVerdictShowsTheKeyBesideTheMarks();
    void leavingStoresTheQuestionOnDisplay_data();
    void leavingStoresTheQuestionOnDisplay();
    void endingTheProgramStoresThePlace();
    void startOutsideTheSetOpensAtTheStart_data();
    void startOutsideTheSetOpensAtTheStart();
    void missingSetLeavesTheScreenEmptyAndUsable();
    void refusedStoreKeepsTheScreen();
    void missingPictureShowsTheFirstMember();
    void hintButtonFollowsTheHintMap();
    void hintWindowLeavesTheScreenCurrent();
    void screenClosedUnderTheHintWindowOutlivesIt();
};

void TestLearnScreen::controlsStandAtTheirPlaces_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("Polish") << 1;
    QTest::newRow("English") << 2;
}

void TestLearnScreen::controlsStandAtTheirPlaces()
{
    QFETCH(int, language);
    LearnFixture fixture;
    fixture.Start(*Languages::FromNumber(language));
    auto *learn = qobject_cast<TNaukaForm *>(fixture.main->OpenForm(ScreenId::Learn));
    QCOMPARE(learn->size(), QSize(788, 524));
    const struct
    {
        const char *name;
        QRect place;
        const char *text;
    } rows[] = {
        {"Label1", {400, 20, 372, 32}, "Nauka - kategoria B"},
        {"Label2", {400, 56, 372, 22}, "Podstawa prawna"},
        {"_podstawa", {400, 82, 372, 39}, ""},
        {"FirstButton", {401, 129, 113, 32}, "Wstecz"},
        {"_info", {529, 129, 114, 32}, "999 / 999"},
        {"NextButton", {658, 129, 113, 32}, "Dalej"},
        {"PoprawnaButton", {401, 174, 113, 32}, "Poprawna"},
        {"PodpowiedzButton", {530, 174, 113, 32}, "Wskazówka"},
        {"SprawdzButton", {658, 174, 113, 32}, "Sprawdź"},
        {"EgzaminButton", {401, 214, 113, 32}, "Egzamin"},
        {"StartButton", {530, 214, 113, 32}, "Od początku"},
        {"BackButton", {658, 214, 113, 32}, "Zmień dział"},
        {"ZakonczProgramButton", {401, 257, 126, 38}, "Zakończ program"},
        {"ReklamaLabel", {537, 256, 235, 40}, "Jeżeli chcesz wiedzieć więcej,\nszukaj w naszych podręcznikach"},
        {"_pytanie", {11, 307, 762, 45}, ""},
        {"_button_1", {7, 359, 60, 50}, "A"},
        {"_odp_3", {63, 465, 714, 50}, ""},
    };
    for (const auto &row : rows) {
        const auto *control = learn->findChild<QWidget *>(QString::fromLatin1(row.name));
        QVERIFY2(control, row.name);
        QCOMPARE(control->geometry(), row.place);
        const QString text = qobject_cast<const QLabel *>(control) ? qobject_cast<const QLabel *>(control)->text()
                                                                   : qobject_cast<const QPushButton *>(control)->text();
        QCOMPARE(text, QString::fromUtf8(row.text));
    }
    QCOMPARE(learn->Podstawa()->Background(), QColor(234, 233, 254));
    QCOMPARE(learn->Info()->Background(), QColor(255, 255, 62));
    QCOMPARE(learn->ReklamaLabel()->Background(), QColor(255, 255, 255));
    QVERIFY(learn->ReklamaLabel()->font().underline());
    QCOMPARE(!learn->ReklamaLabel()->isHidden(), language == 1);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(learn->ReklamaLabel(), &enter);
    QCOMPARE(learn->ReklamaLabel()->Background(), QColor(234, 233, 254));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(learn->ReklamaLabel(), &leave);
    QCOMPARE(learn->ReklamaLabel()->Background(), QColor(255, 255, 255));
    QVERIFY(learn->FirstButton()->font().bold());
    QCOMPARE(learn->FirstButton()->font().pixelSize(), 13);
}

void TestLearnScreen::resumingShowsPositionAndEnablesMoves()
{
    LearnFixture fixture;
    fixture.Set(SetName, BankKeys::Any(25));
    fixture.Start();
    TNaukaForm *learn = OpenLearning(fixture, SetName, 7);
    QCOMPARE(learn->Info()->text(), QStringLiteral("7 / 25"));
    QVERIFY(learn->NextButton()->isEnabled());
    QVERIFY(learn->FirstButton()->isEnabled());
    const TQuestion seventh = BankKeys::Bank().GetQuestion(BankKeys::Any(7).last());
    QCOMPARE(learn->View()->QuestionText()->text(), seventh.Q);
    QCOMPARE(learn->View()->AnswerText(2)->text(), seventh.A2);

    learn->ShowPytanie(25);
    QVERIFY(!learn->NextButton()->isEnabled());
    QVERIFY(learn->FirstButton()->isEnabled());
    learn->ShowPytanie(1);
    QVERIFY(learn->NextButton()->isEnabled());
    QVERIFY(!learn->FirstButton()->isEnabled());
}

void TestLearnScreen::legalBasisIsReadForEachQuestion()
{
    LearnFixture fixture;
    const QStringList keys = BankKeys::Any(2);
    fixture.Set(SetName, keys);
    fixture.Write(QStringLiteral("Dane/Nauka/Podstawy.ini"),
                  QStringLiteral("[Podstawy]\nPodst%1=Art. 25 ust. 1 ustawy\n").arg(keys[0]));
    fixture.Write(QStringLiteral("Dane/Nauka/EN_Podstawy.ini"),
                  QStringLiteral("[Podstawy]\nPodst%1=Art. 25\n").arg(keys[0]));
    fixture.Start();
    TNaukaForm *learn = OpenLearning(fixture, SetName, 1);
    QCOMPARE(learn->Podstawa()->text(), QStringLiteral("Art. 25 ust. 1 ustawy"));
    learn->ShowPytanie(2);
    QCOMPARE(learn->Podstawa()->text(), QString()); // no key: empty

    // Read afresh for every question.
    fixture.Write(QStringLiteral("Dane/Nauka/Podstawy.ini"),
                  QStringLiteral("[Podstawy]\nPodst%1=Rozporządzenie: znak B-20\n").arg(keys[1]));
    learn->StartButtonClick();
    QCOMPARE(learn->Podstawa()->text(), QString());
    learn->ShowPytanie(2);
    QCOMPARE(learn->Podstawa()->text(), QStringLiteral("Rozporządzenie: znak B-20"));

    // A missing file gives an empty basis.
    QVERIFY(QFile::remove(fixture.Path("Dane/Nauka/Podstawy.ini")));
    learn->ShowPytanie(2);
    QCOMPARE(learn->Podstawa()->text(), QString());
}

void TestLearnScreen::movesShowTheVerdictFirst_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("judged");
    const QString wrong = QStringLiteral("Błędna odpowiedź.");
    const QString right = QStringLiteral("Odpowiedź prawidłowa.");
    QTest::newRow("Dalej with nothing marked: a skip") << 3 << QStringList{"Dalej"} << QStringList{} << 4 << false;
    QTest::newRow("Poprawna then Dalej: no praise")
        << 3 << QStringList{"Poprawna", "Dalej"} << QStringList{} << 4 << false;
    QTest::newRow("Sprawdź then Dalej") << 3 << QStringList{"Sprawdź", "Dalej"} << QStringList{wrong} << 4 << false;
    QTest::newRow("Dalej on the last question after a verdict")
        << 5 << QStringList{"Sprawdź", "Dalej", "Dalej"} << QStringList{wrong} << 5 << true;
    QTest::newRow("Wstecz on question 1: its marks stay")
        << 1 << QStringList{"A", "Wstecz"} << QStringList{right} << 1 << true;
    QTest::newRow("Wstecz after a verdict")
        << 3 << QStringList{"Sprawdź", "Wstecz"} << QStringList{wrong} << 2 << false;
    QTest::newRow("A and B where only A is right")
        << 1 << QStringList{"A", "B", "Sprawdź"} << QStringList{wrong} << 1 << true;
    QTest::newRow("A twice") << 1 << QStringList{"A", "A", "Sprawdź"} << QStringList{wrong} << 1 << true;
    QTest::newRow("Od początku shows no verdict") << 4 << QStringList{"Od początku"} << QStringList{} << 1 << false;
    QTest::newRow("a wrong mark, Dalej: the question stays")
        << 1 << QStringList{"B", "Dalej"} << QStringList{wrong} << 1 << true;
    QTest::newRow("a wrong mark, Dalej twice: on to the next")
        << 1 << QStringList{"B", "Dalej", "Dalej"} << QStringList{wrong} << 2 << false;
    QTest::newRow("back to a question of this visit: judged once")
        << 1 << QStringList{"A", "Dalej", "Wstecz", "Dalej"} << QStringList{right} << 2 << false;
}

void TestLearnScreen::movesShowTheVerdictFirst()
{
    QFETCH(int, start);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, messages);
    QFETCH(int, current);
    QFETCH(bool, judged);
    LearnFixture fixture;
    fixture.Set(SetName, FiveKeys());
    fixture.Start();
    TNaukaForm *learn = OpenLearning(fixture, SetName, start);
    AnswerOk(messages.size());
    for (const QString &step : steps) {
        if (step == QStringLiteral("Dalej"))
            learn->NextButtonClick();
        else if (step == QStringLiteral("Wstecz"))
            learn->FirstButtonClick();
        else if (step == QStringLiteral("Poprawna"))
            learn->PoprawnaButtonClick();
        else if (step == QStringLiteral("Sprawdź"))
            learn->SprawdzButtonClick();
        else if (step == QStringLiteral("Od początku"))
            learn->StartButtonClick();
        else if (step == QStringLiteral("A"))
            learn->_odp_1_Click();
        else if (step == QStringLiteral("B"))
            learn->_odp_2_Click();
    }
    QCOMPARE(LearnFixture::Messages(), messages);
    for (const ScriptedAnswers::Shown &shown : MessageWindowAnswers().ShownWindows()) {
        QCOMPARE(shown.caption, QStringLiteral("Nauka"));
        QCOMPARE(shown.buttons, QStringList{QStringLiteral("OK")});
    }
    QCOMPARE(learn->Session().Current(), current);
    QCOMPARE(learn->Session().VerdictShown(), judged);
    QCOMPARE(learn->Info()->text(), QStringLiteral("%1 / 5").arg(current));
    // A question new to this visit has no marks; one kept keeps its marks.
    if (!judged) {
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(learn->View()->Letter(k)->Background(), QColor(QuestionView::UnmarkedColour));
    }
}

void TestLearnScreen::revealedAnswersAreColoured()
{
    LearnFixture fixture;
    fixture.Set(SetName, FiveKeys());
    fixture.Start();
    TNaukaForm *learn = OpenLearning(fixture, SetName, 1);
    learn->_odp_3_Click();
    QCOMPARE(learn->View()->AnswerText(3)->Background(), QColor(QuestionView::MarkedColour));
    QTest::mouseClick(learn->PoprawnaButton(), Qt::LeftButton);
    // Only A is right on question 1: its letter and text together, nothing else.
    QCOMPARE(learn->View()->Letter(1)->Background(), QColor(QuestionView::MarkedColour));
    QCOMPARE(learn->View()->AnswerText(1)->Background(), QColor(QuestionView::MarkedColour));
    QCOMPARE(learn->View()->AnswerText(3)->Background(), QColor(QuestionView::UnmarkedColour));
    // A click on an answer's letter toggles it like the keys do.
    QTest::mouseClick(learn->View()->Letter(1), Qt::LeftButton);
    QVERIFY(!learn->Session().Marked(1));
    QVERIFY(MessageWindowAnswers().ShownWindows().isEmpty());
}

// After a wrong verdict the right answers stand beside the learner's marks: the letter of a
// right answer dark green, the rows as the learner marked them; "Wskazówka" stays at hand, and
// the marks come back with the question.
void TestLearnScreen::wrongVerdictShowsTheKeyBesideTheMarks()
{
    LearnFixture fixture;
    fixture.Set(SetName, FiveKeys());
    fixture.Start();
    TNaukaForm *learn = OpenLearning(fixture, SetName, 1);
    const bool hints = learn->PodpowiedzButton()->isEnabled();
    AnswerOk(1);
    learn->_odp_2_Click(); // only A is right
    learn->NextButtonClick();
    QCOMPARE(LearnFixture::Messages(), QStringList{QStringLiteral("Błędna odpowiedź.")});
    QCOMPARE(learn->Session().Current(), 1);
    QCOMPARE(learn->View()->Letter(1)->Background(), QColor(QuestionView::KeyColour));
    QCOMPARE(learn->View()->AnswerText(1)->Background(), QColor(QuestionView::UnmarkedColour));
    QCOMPARE(learn->View()->Letter(2)->Background(), QColor(QuestionView::MarkedColour));
    QCOMPARE(learn->View()->AnswerText(2)->Background(), QColor(QuestionView::MarkedColour));
    QCOMPARE(learn->View()->Letter(3)->Background(), QColor(QuestionView::UnmarkedColour));
    QCOMPARE(learn->PodpowiedzButton()->isEnabled(), hints);

    learn->NextButtonClick();
    QCOMPARE(learn->Session().Current(), 2);
    QCOMPARE(learn->View()->Letter(1)->Background(), QColor(QuestionView::UnmarkedColour));
    learn->FirstButtonClick(); // nothing marked on 2: a skip back to 1
    QCOMPARE(learn->Session().Current(), 1);
    QCOMPARE(LearnFixture::Messages().size(), 1);
    QCOMPARE(learn->View()->AnswerText(2)->Background(), QColor(QuestionView::MarkedColour));
    QCOMPARE(learn->View()->Letter(1)->Background(), QColor(QuestionView::KeyColour));
}

void TestLearnScreen::leavingStoresTheQuestionOnDisplay_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Zmień dział") << "BackButton";
    QTest::newRow("Egzamin") << "EgzaminButton";
}

// Leaving on question 7 stores 7 (a new row the first time, the same row later); the
// section menu then shows 7 / 25 and the section opens at 7 again.
void TestLearnScreen::leavingStoresTheQuestionOnDisplay()
{
    QFETCH(QString, button);
    LearnFixture fixture;
    fixture.Sections({{QStringLiteral("Wszystkie"), SetName}});
    fixture.Set(SetName, BankKeys::Any(25));
    fixture.catalogue.Register(ScreenId::ExamStart,
                               [](QWidget *parent, Station &station) { return new THeaderClassForm(parent, station); });
    fixture.Start();
    const bool toExam = button == QLatin1String("EgzaminButton");
    fixture.main->GetStation().State().category = Category::FromIndex(toExam ? 0 : Category::IndexB);
    TNaukaForm *learn = OpenLearning(fixture, SetName, 7);
    QTest::mouseClick(learn->findChild<FlatButton *>(button), Qt::LeftButton);
    LearnFixture::FreeReleasedScreens();
    QCOMPARE(fixture.Stored(1, SetName), 7);
    QCOMPARE(fixture.main->GetStation().Category().Index(), Category::IndexB);
    auto *sections = fixture.Current<TNaukaDzialMenuForm>();
    QCOMPARE(!sections, toExam);
    if (toExam) {
        QCOMPARE(fixture.main->CurrentScreen()->metaObject()->className(), "THeaderClassForm");
        sections = qobject_cast<TNaukaDzialMenuForm *>(fixture.main->OpenForm(ScreenId::SectionMenu));
        sections->SetForm();
    }
    QCOMPARE(sections->Progress(1)->text(), QStringLiteral("7 / 25"));
    sections->_b_Click(1);
    LearnFixture::FreeReleasedScreens();
    learn = fixture.Current<TNaukaForm>();
    QCOMPARE(learn->Session().Current(), 7);

    // Leaving again updates the same row.
    learn->ShowPytanie(9);
    learn->PressBackButton();
    QCOMPARE(fixture.Stored(1, SetName), 9);
    QCOMPARE(fixture.Rows(SetName), 1);
}

// "Zakończ program" keeps the place as the other ways out do: the learner resumes there.
void TestLearnScreen::endingTheProgramStoresThePlace()
{
    LearnFixture fixture;
    fixture.Set(SetName, BankKeys::Any(25));
    fixture.Sql(QStringLiteral("INSERT INTO nauka (user_id, zestaw, pytanie) VALUES (1, ?, 7)"), {SetName});
    fixture.Start();
    fixture.main->show();
    TNaukaForm *learn = OpenLearning(fixture, SetName, 7);
    learn->ShowPytanie(9);
    QTest::mouseClick(learn->ZakonczProgramButton(), Qt::LeftButton);
    QVERIFY(!fixture.main->isVisible());
    QVERIFY(MessageWindowAnswers().ShownWindows().isEmpty());
    QCOMPARE(fixture.Stored(1, SetName), 9);
    QCOMPARE(fixture.Rows(SetName), 1);
}

// A start stored outside the set (for a longer set, or a database edited by hand) opens the
// set at its start: question 1 is shown and usable, and leaving stores that place.
void TestLearnScreen::startOutsideTheSetOpensAtTheStart_data()
{
    QTest::addColumn<int>("stored");
    QTest::newRow("beyond the set") << 30;
    QTest::newRow("far beyond") << 999999;
    QTest::newRow("below the set") << -5;
}

void TestLearnScreen::startOutsideTheSetOpensAtTheStart()
{
    QFETCH(int, stored);
    LearnFixture fixture;
    fixture.Sections({{QStringLiteral("Wszystkie"), SetName}});
    fixture.Set(SetName, FiveKeys());
    fixture.Start();
    TNaukaForm *learn = OpenLearning(fixture, SetName, stored);
    QCOMPARE(learn->Session().Current(), 1);
    QCOMPARE(learn->Info()->text(), QStringLiteral("1 / 5"));
    QVERIFY(!learn->View()->QuestionText()->text().isEmpty());
    QVERIFY(learn->SprawdzButton()->isEnabled());
    learn->PressBackButton();
    QCOMPARE(fixture.Stored(1, SetName), 1);
}

void TestLearnScreen::missingSetLeavesTheScreenEmptyAndUsable()
{
    LearnFixture fixture;
    fixture.Sections({{QStringLiteral("Brak"), QStringLiteral("brak.txt")}});
    fixture.Start();
    TNaukaForm *learn = OpenLearning(fixture, QStringLiteral("brak.txt"), 1);
    QCOMPARE(learn->Info()->text(), QStringLiteral("999 / 999"));
    learn->StartButtonClick();
    learn->NextButtonClick();
    QCOMPARE(learn->Session().Current(), 0);
    QVERIFY(MessageWindowAnswers().ShownWindows().isEmpty());
    learn->PressBackButton();
    QCOMPARE(fixture.Stored(1, QStringLiteral("brak.txt")), 0);
    QVERIFY(fixture.Current<TNaukaDzialMenuForm>());
}

void TestLearnScreen::refusedStoreKeepsTheScreen()
{
    // A set name longer than the progress table holds is refused by the store.
    const QString longName = QString(101, QLatin1Char('d')) + QStringLiteral(".txt");
    LearnFixture fixture;
    fixture.Set(longName, FiveKeys());
    fixture.Start();
    TNaukaForm *learn = OpenLearning(fixture, longName, 2);
    learn->PressBackButton();
    QCOMPARE(fixture.main->CurrentScreen(), learn);
    QVERIFY(!ScreenRelease::IsReleasing(learn));
    QVERIFY(MessageWindowAnswers().ShownWindows().isEmpty());
    QCOMPARE(learn->Session().Current(), 2);
}

void TestLearnScreen::missingPictureShowsTheFirstMember()
{
    const QStringList pictured =
        BankKeys::Where([](const TQuestion &q) { return !q.Img.isEmpty() && q.Img != QLatin1String("A0000"); }, 2);
    QCOMPARE(pictured.size(), 2);
    const QString held = BankKeys::Bank().GetQuestion(pictured[0]).Img;
    QVERIFY(BankKeys::Bank().GetQuestion(pictured[1]).Img != held);
    LearnFixture fixture;
    fixture.Archive({held});
    fixture.Set(SetName, pictured);
    fixture.Start();
    TNaukaForm *learn = OpenLearning(fixture, SetName, 1);
    QVERIFY(Near(learn->View()->Picture()->Picture().pixelColor(5, 5), Qt::green));
    learn->ShowPytanie(2);
    QVERIFY(Near(learn->View()->Picture()->Picture().pixelColor(5, 5), Qt::blue));
    QVERIFY(MessageWindowAnswers().ShownWindows().isEmpty());
}

void TestLearnScreen::hintButtonFollowsTheHintMap()
{
    LearnFixture fixture;
    const QStringList keys = BankKeys::Any(5);
    fixture.Set(SetName, keys);
    // The fourth question's only entry names no rule: no hints, so no empty hint window.
    fixture.Write(QStringLiteral("Dane/Zasady/Zasady.ini"),
                  QStringLiteral("[%1]\nCount=1\n1=2\n[%2]\nCount=0\n[%3]\nCount=abc\n[%4]\nCount=1\n1=\n")
                      .arg(keys[0], keys[1], keys[2], keys[3]));
    fixture.Start();
    TNaukaForm *learn = OpenLearning(fixture, SetName, 1);
    QVERIFY(learn->PodpowiedzButton()->isEnabled());
    for (int n = 2; n <= 5; ++n) {
        learn->ShowPytanie(n);
        QVERIFY2(!learn->PodpowiedzButton()->isEnabled(), qPrintable(keys[n - 1]));
    }
}

void TestLearnScreen::hintWindowLeavesTheScreenCurrent()
{
    LearnFixture fixture;
    const QStringList keys = BankKeys::Any(2);
    fixture.Set(SetName, keys);
    fixture.Write(QStringLiteral("Dane/Zasady/Zasady.ini"), QStringLiteral("[%1]\nCount=1\n1=2\n").arg(keys[1]));
    fixture.Write(QStringLiteral("Dane/Zasady/Zasady.html"), QStringLiteral("<html><body>%text%</body></html>"));
    fixture.Start();
    TNaukaForm *learn = OpenLearning(fixture, SetName, 2);
    bool shown = false;
    OnNextModalWindow([&](QDialog *window) {
        auto *hint = qobject_cast<TPodpowiedzForm *>(window);
        QVERIFY(hint);
        shown = true;
        QCOMPARE(fixture.main->CurrentScreen(), learn);
        QVERIFY(hint->HTML()->toPlainText().contains(QStringLiteral("Zasada 2")));
        QTest::mouseClick(hint->BackButton(), Qt::LeftButton);
        QVERIFY(!hint->isVisible());
    });
    QTest::mouseClick(learn->PodpowiedzButton(), Qt::LeftButton);
    QVERIFY(shown);
    QCOMPARE(fixture.main->CurrentScreen(), learn);
    QCOMPARE(learn->Session().Current(), 2);
    // Keys still reach the learning screen: F4 is "Zmień dział".
    KeyRouter::Program().KeyPressed(Qt::Key_F4);
    QCOMPARE(fixture.Stored(1, SetName), 2);
    QVERIFY(fixture.Current<TNaukaDzialMenuForm>());
}

// "Zmień dział" pressed while the hint window is open (as the keypad can): the window
// closes, and the screen with the hint map it lent stays until the handler that opened the
// window has returned.
void TestLearnScreen::screenClosedUnderTheHintWindowOutlivesIt()
{
    LearnFixture fixture;
    const QStringList keys = BankKeys::Any(2);
    fixture.Sections({{QStringLiteral("Wszystkie"), SetName}});
    fixture.Set(SetName, keys);
    fixture.Write(QStringLiteral("Dane/Zasady/Zasady.ini"), QStringLiteral("[%1]\nCount=2\n1=2\n2=3\n").arg(keys[0]));
    fixture.Start();
    TNaukaForm *learn = OpenLearning(fixture, SetName, 1);
    const QPointer<TNaukaForm> guard(learn);
    QPointer<QDialog> hint;
    OnNextModalWindow([&](QDialog *window) {
        hint = window;
        learn->PressBackButton();
        // The screen has gone from the panel, but not from memory.
        QVERIFY(guard);
        QVERIFY(fixture.Current<TNaukaDzialMenuForm>());
    });
    learn->PodpowiedzButtonClick();
    QVERIFY(guard);
    QVERIFY(!hint); // freed by its opener
    LearnFixture::FreeReleasedScreens();
    QVERIFY(!guard);
    QCOMPARE(fixture.Stored(1, SetName), 1);
}

QTEST_MAIN(TestLearnScreen)
#include "tst_screen.moc"
