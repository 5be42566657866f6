// The routing table over the program's real screens: for each screen class that has routes,
// each key and keypad byte, which named button is pressed or which answer handler is called.
// The presses are seen on the buttons' click signals, the answers on the marks they turn over.
#include "LearnFixture.h"

#include "FramedLabel.h"
#include "KeyRouter.h"
#include "QuestionView.h"
#include "TEgzaminForm.h"
#include "TEgzaminIntroForm.h"
#include "TKlawiaturaEgzaminacyjnaForm.h"
#include "TMenuForm.h"
#include "TNaukaDzialMenuForm.h"
#include "TNaukaForm.h"
#include "TNaukaMenuForm.h"
#include "TOpisPrzyciskowForm.h"

#include <Category.h>

#include <QAbstractButton>
#include <QLabel>
#include <QWindow>

namespace {

// What a routed key or byte did to the screen: "press NAME", "answer K", or nothing.
class Effects : public QObject
{
public:
    explicit Effects(QWidget *screen)
        : m_screen(screen)
    {
        for (QAbstractButton *button : screen->findChildren<QAbstractButton *>()) {
            if (!button->objectName().isEmpty())
                connect(button, &QAbstractButton::clicked, this,
                        [this, name = button->objectName()] { m_seen << QStringLiteral("press ") + name; });
        }
        for (int k = 1; k <= 3; ++k) {
            if (auto *letter = screen->findChild<FramedLabel *>(QStringLiteral("_button_%1").arg(k)))
                m_marks.append({letter, letter->Background()});
        }
    }

    // The presses; or, when nothing was pressed, the answers whose marks turned over (a
    // pressed button may turn marks over itself: "Poprawna" shows the right answers).
    QString Seen() const
    {
        QStringList seen = m_seen;
        for (int k = 0; k < m_marks.size() && m_seen.isEmpty(); ++k) {
            if (m_marks[k].first && m_marks[k].first->Background() != m_marks[k].second)
                seen << QStringLiteral("answer %1").arg(k + 1);
        }
        return seen.join(QLatin1Char(','));
    }

private:
    QWidget *m_screen;
    QStringList m_seen;
    QList<QPair<QPointer<FramedLabel>, QColor>> m_marks;
};

} // namespace

class TestKeyRoutes : public QObject
{
    Q_OBJECT

private slots:
    void routes_data();
    void routes();
    void modifiersAreNotLookedAt();
    void derivedClassTakesTheGeneralRoute();
    void closingUnderModalWindows_data();
    void closingUnderModalWindows();
    void keypadPictureSaysWhatTheRoutingDoes_data();
    void keypadPictureSaysWhatTheRoutingDoes();
    void keyDescriptionSaysWhatTheRoutingDoes();
    void screensStartWithoutAButtonInFocus_data();
    void screensStartWithoutAButtonInFocus();

private:
    // The program started on a folder with a learning set, showing the screen of the id.
    QWidget *Open(LearnFixture &fixture, ScreenId id);
};

QWidget *TestKeyRoutes::Open(LearnFixture &fixture, ScreenId id)
{
    const QStringList keys = BankKeys::Where([](const TQuestion &q) { return q.V1 || q.V2 || q.V3; }, 3);
    fixture.Set(QStringLiteral("b.txt"), keys);
    fixture.Sections({{QStringLiteral("Dział"), QStringLiteral("b.txt")}});
    fixture.Write(QStringLiteral("Dane/Egzamin/Info.ini"), QStringLiteral("[B]\r\nCzas=25\r\nPytań=3\r\n"));
    fixture.Write(QStringLiteral("Dane/Egzamin/B_1.txt"), keys.join(QStringLiteral("\r\n")));
    fixture.Write(QStringLiteral("Dane/Zasady/Zasady.ini"),
                  QStringLiteral("[%1]\r\nCount=1\r\n1=1\r\n").arg(keys.at(1)));
    fixture.Start();
    fixture.main->GetStation().State().category = Category::FromIndex(Category::IndexB);
    QWidget *screen = fixture.main->OpenForm(id);
    if (auto *learn = qobject_cast<TNaukaForm *>(screen)) {
        fixture.main->GetStation().State().learnSetName = QStringLiteral("b.txt");
        learn->LoadZestaw(QStringLiteral("b.txt"), 2);
    }
    if (auto *exam = qobject_cast<TEgzaminForm *>(screen)) {
        exam->SetSettings(25 * 60, 3);
        exam->LoadZestaw(QStringLiteral("B_1.txt"), 2);
        exam->StartEgzamin();
    }
    return screen;
}

void TestKeyRoutes::routes_data()
{
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<bool>("isByte");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("effect");

    const struct
    {
        int key;
        const char *effect;
    } learnKeys[] = {{Qt::Key_F1, "press FirstButton"},
                     {Qt::Key_Home, "press FirstButton"},
                     {Qt::Key_F2, "press NextButton"},
                     {Qt::Key_End, "press NextButton"},
                     {Qt::Key_F3, "press PoprawnaButton"},
                     {Qt::Key_F4, "press BackButton"},
                     {Qt::Key_F5, "answer 1"},
                     {Qt::Key_A, "answer 1"},
                     {Qt::Key_F6, "answer 2"},
                     {Qt::Key_B, "answer 2"},
                     {Qt::Key_F7, "answer 3"},
                     {Qt::Key_C, "answer 3"},
                     {Qt::Key_F8, "press SprawdzButton"},
                     {Qt::Key_F9, ""},
                     {Qt::Key_Escape, ""}};
    for (const auto &row : learnKeys)
        QTest::addRow("learning screen, key %s", qPrintable(QKeySequence(row.key).toString()))
            << ScreenId::Learn << false << row.key << QString::fromLatin1(row.effect);
    const char *learnBytes[] = {"",
                                "press FirstButton",
                                "press NextButton",
                                "answer 1",
                                "answer 2",
                                "answer 3",
                                "press SprawdzButton",
                                "press BackButton",
                                "press PoprawnaButton",
                                ""};
    for (int byte = 0; byte <= 9; ++byte)
        QTest::addRow("learning screen, byte %d", byte)
            << ScreenId::Learn << true << byte << QString::fromLatin1(learnBytes[byte]);

    const struct
    {
        int key;
        const char *effect;
    } examKeys[] = {{Qt::Key_F1, "press PrevButton"},
                    {Qt::Key_Home, "press PrevButton"},
                    {Qt::Key_F2, "press NextButton"},
                    {Qt::Key_End, "press NextButton"},
                    {Qt::Key_F3, "press BackButton"},
                    {Qt::Key_F4, "press BackButton"},
                    {Qt::Key_F5, "answer 1"},
                    {Qt::Key_A, "answer 1"},
                    {Qt::Key_F6, "answer 2"},
                    {Qt::Key_B, "answer 2"},
                    {Qt::Key_F7, "answer 3"},
                    {Qt::Key_C, "answer 3"},
                    {Qt::Key_F8, "press PoprawnaButton"},
                    {Qt::Key_F9, ""}};
    for (const auto &row : examKeys)
        QTest::addRow("exam screen, key %s", qPrintable(QKeySequence(row.key).toString()))
            << ScreenId::Exam << false << row.key << QString::fromLatin1(row.effect);
    const char *examBytes[] = {"",         "press PrevButton",     "press NextButton", "answer 1",         "answer 2",
                               "answer 3", "press PoprawnaButton", "press BackButton", "press BackButton", ""};
    for (int byte = 0; byte <= 9; ++byte)
        QTest::addRow("exam screen, byte %d", byte)
            << ScreenId::Exam << true << byte << QString::fromLatin1(examBytes[byte]);

    QTest::newRow("exam start, F8") << ScreenId::ExamStart << false << int(Qt::Key_F8) << "press StartButton";
    QTest::newRow("exam start, F4") << ScreenId::ExamStart << false << int(Qt::Key_F4) << "press NaukaButton";
    QTest::newRow("exam start, F1") << ScreenId::ExamStart << false << int(Qt::Key_F1) << "";
    QTest::newRow("exam start, End") << ScreenId::ExamStart << false << int(Qt::Key_End) << "";
    QTest::newRow("exam start, byte 6") << ScreenId::ExamStart << true << 6 << "press StartButton";
    QTest::newRow("exam start, byte 7") << ScreenId::ExamStart << true << 7 << "press NaukaButton";
    QTest::newRow("exam start, byte 8") << ScreenId::ExamStart << true << 8 << "";

    QTest::newRow("learning menu, F8") << ScreenId::LearnMenu << false << int(Qt::Key_F8) << "press StartButton";
    QTest::newRow("learning menu, F4") << ScreenId::LearnMenu << false << int(Qt::Key_F4) << "press EgzaminButton";
    QTest::newRow("learning menu, F1") << ScreenId::LearnMenu << false << int(Qt::Key_F1) << "";
    QTest::newRow("learning menu, Home") << ScreenId::LearnMenu << false << int(Qt::Key_Home) << "";
    QTest::newRow("learning menu, A") << ScreenId::LearnMenu << false << int(Qt::Key_A) << "";
    QTest::newRow("learning menu, byte 6") << ScreenId::LearnMenu << true << 6 << "press StartButton";
    QTest::newRow("learning menu, byte 7") << ScreenId::LearnMenu << true << 7 << "press EgzaminButton";
    QTest::newRow("learning menu, byte 1") << ScreenId::LearnMenu << true << 1 << "";
    QTest::newRow("learning menu, byte 8") << ScreenId::LearnMenu << true << 8 << "";

    // The section menu has no routes of its own: the general route ends the program.
    QTest::newRow("section menu, F4") << ScreenId::SectionMenu << false << int(Qt::Key_F4) << "press BackButton";
    QTest::newRow("section menu, byte 7") << ScreenId::SectionMenu << true << 7 << "press BackButton";
    QTest::newRow("section menu, F8") << ScreenId::SectionMenu << false << int(Qt::Key_F8) << "";
    QTest::newRow("main menu, byte 7") << ScreenId::MainMenu << true << 7 << "press BackButton";
    QTest::newRow("main menu, F2") << ScreenId::MainMenu << false << int(Qt::Key_F2) << "";
}

void TestKeyRoutes::routes()
{
    QFETCH(ScreenId, screen);
    QFETCH(bool, isByte);
    QFETCH(int, code);
    QFETCH(QString, effect);
    LearnFixture fixture;
    QWidget *shown = Open(fixture, screen);
    QVERIFY(shown);
    for (int i = 0; i < 3; ++i)
        MessageWindowAnswers().AnswerNext(ModalResult::Ok); // verdicts the presses may show
    const Effects effects(shown);
    const KeyRouter router = KeyRouter::Program();
    if (isByte)
        router.BytesReceived(QByteArray(1, char(code)));
    else
        router.KeyPressed(code);
    QCOMPARE(effects.Seen(), effect);
}

// Through the main window's key preview, Shift, Ctrl and Alt change nothing.
void TestKeyRoutes::modifiersAreNotLookedAt()
{
    LearnFixture fixture;
    const KeyRouter router = KeyRouter::Program();
    fixture.keyDown = [&router](int key) { router.KeyPressed(key); };
    QWidget *screen = Open(fixture, ScreenId::Learn);
    fixture.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.main.get()));
    auto *marks = qobject_cast<TNaukaForm *>(screen)->findChild<FramedLabel *>(QStringLiteral("_button_1"));
    const QColor unmarked = marks->Background();

    QTest::keyClick(fixture.main->windowHandle(), Qt::Key_F5, Qt::ShiftModifier);
    QCOMPARE(marks->Background(), QColor(QuestionView::MarkedColour));
    QTest::keyClick(fixture.main->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(marks->Background(), unmarked);
    QTest::keyClick(fixture.main->windowHandle(), Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(marks->Background(), QColor(QuestionView::MarkedColour));
}

namespace {

// An exam screen of a class derived from the exam screen's: the table's exam routes are not
// its routes.
class DerivedExam : public TEgzaminForm
{
    Q_OBJECT

public:
    using TEgzaminForm::TEgzaminForm;
};

} // namespace

void TestKeyRoutes::derivedClassTakesTheGeneralRoute()
{
    LearnFixture fixture;
    fixture.catalogue.Register(ScreenId::Exam,
                               [](QWidget *parent, Station &station) { return new DerivedExam(parent, station); });
    QWidget *screen = Open(fixture, ScreenId::Exam);
    QVERIFY(qobject_cast<DerivedExam *>(screen));
    const KeyRouter router = KeyRouter::Program();
    {
        const Effects effects(screen);
        router.KeyPressed(Qt::Key_F1);
        router.KeyPressed(Qt::Key_F5);
        router.BytesReceived(QByteArray(1, 3));
        QCOMPARE(effects.Seen(), QString());
    }
    MessageWindowAnswers().AnswerNext(ModalResult::No);
    const Effects effects(screen);
    router.BytesReceived(QByteArray(1, 7));
    QCOMPARE(effects.Seen(), QStringLiteral("press BackButton"));
}

void TestKeyRoutes::closingUnderModalWindows_data()
{
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("next"); // the class of the screen that follows, or "end"
    QTest::newRow("main menu, keypad picture, byte 7") << ScreenId::MainMenu << "keypad" << 7 << "end";
    QTest::newRow("learning menu, button description, byte 6")
        << ScreenId::LearnMenu << "description" << 6 << "TNaukaDzialMenuForm";
    QTest::newRow("learning menu, button description, byte 7")
        << ScreenId::LearnMenu << "description" << 7 << "TEgzaminIntroForm";
    QTest::newRow("learning menu, advert, byte 6") << ScreenId::LearnMenu << "advert" << 6 << "TNaukaDzialMenuForm";
    QTest::newRow("learning menu, advert, byte 7") << ScreenId::LearnMenu << "advert" << 7 << "TEgzaminIntroForm";
    QTest::newRow("finished exam, keypad window, byte 7") << ScreenId::Exam << "keypad" << 7 << "TMenuForm";
    QTest::newRow("finished exam, keypad window, byte 8") << ScreenId::Exam << "keypad" << 8 << "TMenuForm";
    QTest::newRow("learning screen, hint, byte 7") << ScreenId::Learn << "hint" << 7 << "TNaukaDzialMenuForm";
    QTest::newRow("learning screen, advert, byte 7") << ScreenId::Learn << "advert" << 7 << "TNaukaDzialMenuForm";
}

// A keypad byte that closes the screen (or the program) under one of its modal windows: the
// window closes first, the handler that opened it returns on a screen that is still there,
// and the screen is freed only afterwards.
void TestKeyRoutes::closingUnderModalWindows()
{
    QFETCH(ScreenId, screen);
    QFETCH(QString, window);
    QFETCH(int, byte);
    QFETCH(QString, next);
    LearnFixture fixture;
    QWidget *opened = Open(fixture, screen);
    fixture.main->show();
    auto *exam = qobject_cast<TEgzaminForm *>(opened);
    if (exam) {
        for (int i = 0; i < 6; ++i)
            MessageWindowAnswers().AnswerNext(ModalResult::Ok); // the messages of the end
        exam->SprawdzWyniki();
        MessageWindowAnswers().Reset();
    }
    const QPointer<QWidget> guard(opened);
    const KeyRouter router = KeyRouter::Program();

    bool sawWindow = false;
    bool screenWasCurrent = false;
    OnNextModalWindow([&](QDialog *) {
        sawWindow = true;
        screenWasCurrent = fixture.main->CurrentScreen() == opened;
        router.BytesReceived(QByteArray(1, char(byte)));
    });
    if (auto *menu = qobject_cast<TMenuForm *>(opened))
        menu->WwwLabelClick();
    else if (auto *learnMenu = qobject_cast<TNaukaMenuForm *>(opened))
        window == QLatin1String("advert") ? learnMenu->PodrecznikiLabelClick() : learnMenu->cxLabel1Click();
    else if (auto *learn = qobject_cast<TNaukaForm *>(opened))
        window == QLatin1String("advert") ? learn->ReklamaLabelClick() : learn->PodpowiedzButtonClick();
    else if (exam)
        exam->ReklamaLabelClick();

    QVERIFY(sawWindow);
    QVERIFY(screenWasCurrent); // the modal window did not take the screen's place
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(guard); // back in the handler that opened the window: not freed yet
    LearnFixture::FreeReleasedScreens();
    if (next == QLatin1String("end")) {
        QVERIFY(!fixture.main->isVisible()); // the program ends; its screen goes with the main window
    } else {
        QVERIFY(!guard);
        QVERIFY(fixture.main->CurrentScreen());
        QCOMPARE(QString::fromLatin1(fixture.main->CurrentScreen()->metaObject()->className()), next);
    }
}

namespace {

// What a screen shows of its place, to tell what a key did to it.
struct Place
{
    QString screen;        // class of the current screen
    int question = 0;      // the question on display
    QString marks;         // "101": the learner's marks of answers A, B, C
    bool keyShown = false; // a finished exam shows the right answers beside the marks
    QStringList messages;

    static Place Of(const TMainForm &main)
    {
        Place place;
        const QWidget *current = main.CurrentScreen();
        place.screen = current ? QString::fromLatin1(current->metaObject()->className()) : QStringLiteral("none");
        for (int k = 1; k <= 3; ++k) {
            if (const auto *exam = qobject_cast<const TEgzaminForm *>(current)) {
                place.question = exam->Session().Current();
                place.marks += exam->Session().Mark(place.question, k) ? QLatin1Char('1') : QLatin1Char('0');
                place.keyShown = exam->Session().KeyShown();
            } else if (const auto *learn = qobject_cast<const TNaukaForm *>(current)) {
                place.question = learn->Session().Current();
                place.marks += learn->Session().Marked(k) ? QLatin1Char('1') : QLatin1Char('0');
            }
        }
        for (const ScriptedAnswers::Shown &window : MessageWindowAnswers().ShownWindows())
            place.messages << window.message;
        return place;
    }
};

// Whether the change from before to after is what the key's meaning says, for every meaning
// the keypad picture shows on the exam and learning screens; the reason when not.
QString Contradiction(const QString &meaning, const Place &before, const Place &after)
{
    const QStringList newMessages = after.messages.mid(before.messages.size());
    const auto expect = [](bool holds, const char *what) { return holds ? QString() : QString::fromLatin1(what); };
    if (meaning == QLatin1String("WSTECZ"))
        return expect(after.screen == before.screen && after.question == before.question - 1,
                      "no step back to the question before");
    if (meaning == QLatin1String("DALEJ"))
        return expect(after.screen == before.screen && after.question == before.question + 1,
                      "no step on to the next question");
    for (int k = 1; k <= 3; ++k) {
        if (meaning == QStringLiteral("ODPOWIEDŹ %1").arg(QChar(u'A' + k - 1))) {
            QString turned = before.marks;
            turned[k - 1] = turned[k - 1] == QLatin1Char('1') ? QLatin1Char('0') : QLatin1Char('1');
            return expect(after.marks == turned && newMessages.isEmpty(), "not that answer's mark turned over");
        }
    }
    // Learning shows the right answers as the marks; a finished exam beside the frozen marks.
    if (meaning == QLatin1String("POPRAWNA"))
        return expect(after.question == before.question
                          && (after.marks != before.marks || (after.keyShown && !before.keyShown))
                          && newMessages.isEmpty(),
                      "no right answers shown");
    if (meaning == QStringLiteral("SPRAWDŹ"))
        return expect(newMessages.size() == 1
                          && (newMessages.first() == QStringLiteral("Odpowiedź prawidłowa.")
                              || newMessages.first() == QStringLiteral("Błędna odpowiedź.")),
                      "no verdict");
    if (meaning == QStringLiteral("ZAKOŃCZ EGZAMIN"))
        return expect(newMessages == QStringList{QStringLiteral("Czy na pewno chcesz zakończyć egzamin?")},
                      "no question whether to end the exam");
    if (meaning == QStringLiteral("MENU GŁÓWNE"))
        return expect(after.screen == QLatin1String("TMenuForm"), "not on the main menu");
    if (meaning == QStringLiteral("ZMIEŃ DZIAŁ"))
        return expect(after.screen == QLatin1String("TNaukaDzialMenuForm"), "not on the section menu");
    if (meaning == QStringLiteral("—"))
        return expect(after.screen == before.screen && after.question == before.question && after.marks == before.marks
                          && after.keyShown == before.keyShown && newMessages.isEmpty(),
                      "something happened");
    return QStringLiteral("a meaning this test does not know");
}

} // namespace

void TestKeyRoutes::keypadPictureSaysWhatTheRoutingDoes_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("meaning");
    const QStringList running = {QStringLiteral("WSTECZ"),          QStringLiteral("DALEJ"),
                                 QStringLiteral("ODPOWIEDŹ A"),     QStringLiteral("ODPOWIEDŹ B"),
                                 QStringLiteral("ODPOWIEDŹ C"),     QStringLiteral("—"),
                                 QStringLiteral("ZAKOŃCZ EGZAMIN"), QStringLiteral("ZAKOŃCZ EGZAMIN")};
    QStringList finished = running;
    // After the end the marks are frozen: the answer keys do nothing.
    finished[2] = finished[3] = finished[4] = QStringLiteral("—");
    finished[5] = QStringLiteral("POPRAWNA");
    finished[6] = finished[7] = QStringLiteral("MENU GŁÓWNE");
    const QStringList learning = {QStringLiteral("WSTECZ"),      QStringLiteral("DALEJ"),
                                  QStringLiteral("ODPOWIEDŹ A"), QStringLiteral("ODPOWIEDŹ B"),
                                  QStringLiteral("ODPOWIEDŹ C"), QStringLiteral("SPRAWDŹ"),
                                  QStringLiteral("ZMIEŃ DZIAŁ"), QStringLiteral("POPRAWNA")};
    for (int byte = 1; byte <= 8; ++byte) {
        QTest::addRow("exam running, byte %d", byte) << "running" << byte << running.at(byte - 1);
        QTest::addRow("exam finished, byte %d", byte) << "finished" << byte << finished.at(byte - 1);
        QTest::addRow("learning, byte %d", byte) << "learning" << byte << learning.at(byte - 1);
    }
}

// The keypad picture opened on a screen labels each key with what the key then does there:
// the label read from the window, the deed from the screen after the byte.
void TestKeyRoutes::keypadPictureSaysWhatTheRoutingDoes()
{
    QFETCH(QString, state);
    QFETCH(int, byte);
    QFETCH(QString, meaning);
    LearnFixture fixture;
    const KeyRouter router = KeyRouter::Program();
    fixture.keyLegendOfScreen = [&router](const QWidget *screen) { return router.LegendOf(screen); };
    QWidget *opened = Open(fixture, state == QLatin1String("learning") ? ScreenId::Learn : ScreenId::Exam);
    QVERIFY(opened);
    auto *exam = qobject_cast<TEgzaminForm *>(opened);
    if (state == QLatin1String("finished")) {
        for (int i = 0; i < 6; ++i)
            MessageWindowAnswers().AnswerNext(ModalResult::Ok); // the messages of the end
        exam->SprawdzWyniki();
        exam->ShowPytanie(2); // reviewing, with a question before and after
    }
    MessageWindowAnswers().Reset();

    // The link is there for the mouse: nothing lies over it (after the end of an exam too).
    const auto *link =
        opened->findChild<QWidget *>(exam ? QStringLiteral("ReklamaLabel") : QStringLiteral("KlawiaturaLabel"));
    QVERIFY(link && !link->isHidden());
    QCOMPARE(opened->childAt(link->geometry().center()), link);
    QString label;
    QString keys;
    OnNextModalWindow([&](QDialog *window) {
        QVERIFY(qobject_cast<TKlawiaturaEgzaminacyjnaForm *>(window));
        label = window->findChild<QLabel *>(QStringLiteral("Meaning%1").arg(byte))->text();
        keys = window->findChild<QLabel *>(QStringLiteral("PcKeys%1").arg(byte))->text();
    });
    if (exam)
        exam->ReklamaLabelClick();
    else
        qobject_cast<TNaukaForm *>(opened)->KlawiaturaLabelClick();
    QCOMPARE(label, meaning);
    // The computer's key named on the keypad's key does the same: byte 1 as F1, 8 as F3 ...
    const int functionKeyOf[] = {0, 1, 2, 5, 6, 7, 8, 4, 3};
    QVERIFY2(keys.split(QStringLiteral(", ")).contains(QStringLiteral("F%1").arg(functionKeyOf[byte])),
             qPrintable(keys));

    for (int i = 0; i < 3; ++i)
        MessageWindowAnswers().AnswerNext(ModalResult::No); // questions and verdicts the byte may show
    const Place before = Place::Of(*fixture.main);
    router.BytesReceived(QByteArray(1, char(byte)));
    LearnFixture::FreeReleasedScreens();
    const Place after = Place::Of(*fixture.main);
    const QString contradiction = Contradiction(meaning, before, after);
    QVERIFY2(contradiction.isEmpty(), qPrintable(meaning + QStringLiteral(": ") + contradiction));
}

// The description of F1 to F8 on the learning menu tells what those keys do on the learning
// screen.
void TestKeyRoutes::keyDescriptionSaysWhatTheRoutingDoes()
{
    LearnFixture fixture;
    const KeyRouter router = KeyRouter::Program();
    fixture.keyLegendOfId = [&router](ScreenId id) { return router.LegendOf(id); };
    auto *menu = qobject_cast<TNaukaMenuForm *>(Open(fixture, ScreenId::LearnMenu));
    QVERIFY(menu);
    QStringList meanings;
    OnNextModalWindow([&](QDialog *window) {
        QVERIFY(qobject_cast<TOpisPrzyciskowForm *>(window));
        for (int f = 1; f <= 8; ++f)
            meanings << window->findChild<QLabel *>(QStringLiteral("MeaningF%1").arg(f))->text();
    });
    menu->cxLabel1Click();
    QCOMPARE(meanings,
             (QStringList{QStringLiteral("Wstecz"), QStringLiteral("Dalej"), QStringLiteral("Poprawna"),
                          QStringLiteral("Zmień dział"), QStringLiteral("Odpowiedź A"), QStringLiteral("Odpowiedź B"),
                          QStringLiteral("Odpowiedź C"), QStringLiteral("Sprawdź")}));
}

void TestKeyRoutes::screensStartWithoutAButtonInFocus_data()
{
    QTest::addColumn<ScreenId>("screen");
    QTest::newRow("main menu") << ScreenId::MainMenu;
    QTest::newRow("exam start") << ScreenId::ExamStart;
    QTest::newRow("exam") << ScreenId::Exam;
    QTest::newRow("learning menu") << ScreenId::LearnMenu;
    QTest::newRow("section menu") << ScreenId::SectionMenu;
    QTest::newRow("learning screen") << ScreenId::Learn;
}

// A screen just opened has the focus on itself: Space and Enter press none of its buttons
// (the end of the program, the end of the exam) and ask nothing.
void TestKeyRoutes::screensStartWithoutAButtonInFocus()
{
    QFETCH(ScreenId, screen);
    LearnFixture fixture;
    QWidget *opened = Open(fixture, screen);
    QVERIFY(opened);
    fixture.main->show();
    fixture.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fixture.main.get()));
    QCOMPARE(QApplication::focusWidget(), opened);
    const Effects effects(opened);
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(QApplication::focusWidget(), key);
    QCOMPARE(effects.Seen(), QString());
    QVERIFY(fixture.main->isVisible());
    QCOMPARE(fixture.main->CurrentScreen(), opened);
    QVERIFY(MessageWindowAnswers().ShownWindows().isEmpty());
}

QTEST_MAIN(TestKeyRoutes)
#include "tst_keyroutes.moc"
