// The learning menu and the section menu, driven through their handlers on a program folder
// of the test's own: the way in from the main menu, the section rows with the learner's
// progress, the rows into the learning screen, EGZAMIN, and the links.
#include "LearnFixture.h"

#include "FlatButton.h"
#include "FramedLabel.h"
#include "LinkLabel.h"
#include "TMenuForm.h"
#include "TNaukaDzialMenuForm.h"
#include "TNaukaForm.h"
#include "TNaukaMenuForm.h"
#include "TOpisPrzyciskowForm.h"
#include "TReklamaForm.h"

#include <Category.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Stands in for the exam start screen, which comes with the exam part of the program: its
// caption names the category that was set when it opened.
class ExamStartStandIn : public THeaderClassForm
{
    Q_OBJECT

public:
    ExamStartStandIn(QWidget *parent, Station &station)
        : THeaderClassForm(parent, station)
    {
        CaptionPanel()->setText(QStringLiteral("Egzamin - kategoria ") + station.Category().Name());
    }
};

QStringList Keys(int n)
{
    return BankKeys::Any(n);
}

} // namespace

class TestLearnMenus : public QObject
{
    Q_OBJECT

private slots:
    void naukaOpensTheLearningMenu();
    void languageChoosesListAndHandbooksLink_data();
    void languageChoosesListAndHandbooksLink();
    void startSetsCategoryBeforeTheRowsAreFilled();
    void rowsShowCaptionsAndProgress_data();
    void rowsShowCaptionsAndProgress();
    void progressIsTheCurrentLearners();
    void twelveRowsInAScrollBoxThatScrolls();
    void rowOpensTheLearningScreenAtTheStoredQuestion_data();
    void rowOpensTheLearningScreenAtTheStoredQuestion();
    void egzaminSetsCategoryB_data();
    void egzaminSetsCategoryB();
    void linksOpenTheirWindowsModally();
    void endButtonsEndTheProgram();

private:
    // The main window on fixture's folder, through NAUKA and START to the section menu.
    static TNaukaDzialMenuForm *ToSectionMenu(LearnFixture &fixture);
};

TNaukaDzialMenuForm *TestLearnMenus::ToSectionMenu(LearnFixture &fixture)
{
    auto *menu = fixture.Current<TMenuForm>();
    menu->NaukaButtonClick();
    fixture.Current<TNaukaMenuForm>()->NaukaWybierzKategorie();
    LearnFixture::FreeReleasedScreens();
    return fixture.Current<TNaukaDzialMenuForm>();
}

void TestLearnMenus::naukaOpensTheLearningMenu()
{
    LearnFixture fixture;
    fixture.Start();
    fixture.main->GetStation().State().category = Category::FromIndex(0);
    QTest::mouseClick(fixture.Current<TMenuForm>()->NaukaButton(), Qt::LeftButton);
    auto *learning = fixture.Current<TNaukaMenuForm>();
    QVERIFY(learning);
    QVERIFY(MessageWindowAnswers().ShownWindows().isEmpty());
    // The category is the learning menu's START's to set.
    QCOMPARE(fixture.main->GetStation().Category().Index(), 0);

    QCOMPARE(learning->CaptionPanel()->text(), QStringLiteral("Nauka - kategoria B"));
    QCOMPARE(learning->StartButton()->text(), QStringLiteral("START (F8)"));
    QCOMPARE(learning->StartButton()->property("tag").toInt(), 2);
    QCOMPARE(learning->EgzaminButton()->text(), QStringLiteral("EGZAMIN"));
    QCOMPARE(learning->BackButton()->text(), QStringLiteral("ZAKOŃCZ PROGRAM"));
    QCOMPARE(learning->cxLabel1()->text(), QStringLiteral("Zobacz opis przycisków"));
    QCOMPARE(learning->size(), QSize(620, 455));
    // The link stands over its word at the end of Label5's text.
    const auto *label5 = learning->findChild<QLabel *>(QStringLiteral("Label5"));
    QVERIFY(label5->geometry().contains(learning->PodrecznikiLabel()->geometry().center()));
    QVERIFY(label5->text().contains(QStringLiteral("Podręcznikach")));
}

void TestLearnMenus::languageChoosesListAndHandbooksLink_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("link");
    QTest::addColumn<QString>("firstRow");
    QTest::newRow("Polish") << 1 << true << "  Znaki";
    QTest::newRow("English") << 2 << false << "  Signs";
    QTest::newRow("German") << 3 << false << "  Zeichen";
}

void TestLearnMenus::languageChoosesListAndHandbooksLink()
{
    QFETCH(int, language);
    QFETCH(bool, link);
    QFETCH(QString, firstRow);
    LearnFixture fixture;
    fixture.Sections({{QStringLiteral("Znaki"), QStringLiteral("b.txt")}});
    fixture.Sections({{QStringLiteral("Signs"), QStringLiteral("b.txt")}}, QStringLiteral("EN_Działy.ini"));
    fixture.Sections({{QStringLiteral("Zeichen"), QStringLiteral("b.txt")}}, QStringLiteral("DE_Działy.ini"));
    fixture.Start(*Languages::FromNumber(language));
    fixture.Current<TMenuForm>()->NaukaButtonClick();
    auto *learning = fixture.Current<TNaukaMenuForm>();
    QCOMPARE(!learning->PodrecznikiLabel()->isHidden(), link);

    learning->NaukaWybierzKategorie();
    QCOMPARE(fixture.Current<TNaukaDzialMenuForm>()->Row(1)->text(), firstRow);
}

void TestLearnMenus::startSetsCategoryBeforeTheRowsAreFilled()
{
    LearnFixture fixture;
    fixture.Write(QStringLiteral("Dane/Nauka/Działy.ini"),
                  QStringLiteral("[PO]\nRazem=2\nC1=Podstawowe 1\nF1=po1.txt\nC2=Podstawowe 2\nF2=po2.txt\n"
                                 "[B]\nRazem=1\nC1=Kategoria B\nF1=b1.txt\n"));
    fixture.Start();
    QCOMPARE(fixture.main->GetStation().Category().Index(), 0);
    TNaukaDzialMenuForm *sections = ToSectionMenu(fixture);
    QVERIFY(sections);
    QCOMPARE(fixture.main->GetStation().Category().Index(), Category::IndexB);
    QCOMPARE(sections->Row(1)->text(), QStringLiteral("  Kategoria B"));
    QVERIFY(sections->Row(2)->isHidden());
}

void TestLearnMenus::rowsShowCaptionsAndProgress_data()
{
    QTest::addColumn<QVariantList>("stored"); // set name, question, ...
    QTest::addColumn<QStringList>("progress");
    QTest::newRow("never left") << QVariantList{} << QStringList{"0 / 25", "0 / 0", "0 / 3"};
    QTest::newRow("left at 7") << QVariantList{"a.txt", 7} << QStringList{"7 / 25", "0 / 0", "0 / 3"};
    // A place outside the set (a database edited by hand) is the section's start.
    QTest::newRow("stored beyond the set") << QVariantList{"c.txt", 30} << QStringList{"0 / 25", "0 / 0", "0 / 3"};
    QTest::newRow("set without a file") << QVariantList{"b.txt", 4} << QStringList{"0 / 25", "0 / 0", "0 / 3"};
    QTest::newRow("name in another case") << QVariantList{"A.TXT", 7} << QStringList{"0 / 25", "0 / 0", "0 / 3"};
}

// Razem 3 with set files for sections 1 and 3 only.
void TestLearnMenus::rowsShowCaptionsAndProgress()
{
    QFETCH(QVariantList, stored);
    QFETCH(QStringList, progress);
    LearnFixture fixture;
    fixture.Sections({{QStringLiteral("Wszystkie pytania"), QStringLiteral("a.txt")},
                      {QStringLiteral("Brakujący dział"), QStringLiteral("b.txt")},
                      {QStringLiteral("Znaki"), QStringLiteral("c.txt")}});
    fixture.Set(QStringLiteral("a.txt"), Keys(25));
    fixture.Set(QStringLiteral("c.txt"), Keys(3));
    for (int i = 0; i < stored.size(); i += 2)
        fixture.Sql(QStringLiteral("INSERT INTO nauka (user_id, zestaw, pytanie) VALUES (1, ?, ?)"),
                    {stored[i], stored[i + 1]});
    fixture.Start();
    TNaukaDzialMenuForm *sections = ToSectionMenu(fixture);

    QCOMPARE(sections->CaptionPanel()->text(), QStringLiteral("Nauka - wybór działu"));
    const QStringList captions{"  Wszystkie pytania", "  Brakujący dział", "  Znaki"};
    for (int n = 1; n <= 12; ++n) {
        QCOMPARE(!sections->Row(n)->isHidden(), n <= 3);
        QCOMPARE(!sections->Progress(n)->isHidden(), n <= 3);
        QCOMPARE(sections->Row(n)->property("tag").toInt(), n);
        if (n <= 3) {
            QCOMPARE(sections->Row(n)->text(), captions[n - 1]);
            QCOMPARE(sections->Progress(n)->text(), progress[n - 1]);
        }
    }
}

void TestLearnMenus::progressIsTheCurrentLearners()
{
    LearnFixture fixture;
    fixture.Sections({{QStringLiteral("Wszystkie"), QStringLiteral("a.txt")}});
    fixture.Set(QStringLiteral("a.txt"), Keys(25));
    fixture.Sql(QStringLiteral("INSERT INTO uzytkownicy (imie, nazwisko) VALUES ('Adam', 'Adamski')"));
    fixture.Sql(QStringLiteral("INSERT INTO nauka (user_id, zestaw, pytanie) VALUES (2, 'a.txt', 19)"));
    fixture.Start();
    QCOMPARE(ToSectionMenu(fixture)->Progress(1)->text(), QStringLiteral("0 / 25"));

    fixture.Sql(QStringLiteral("INSERT INTO nauka (user_id, zestaw, pytanie) VALUES (1, 'a.txt', 4)"));
    fixture.main.reset();
    fixture.Start();
    QCOMPARE(ToSectionMenu(fixture)->Progress(1)->text(), QStringLiteral("4 / 25"));
}

void TestLearnMenus::twelveRowsInAScrollBoxThatScrolls()
{
    LearnFixture fixture;
    QList<QPair<QString, QString>> list;
    for (int n = 1; n <= 14; ++n)
        list.append({QStringLiteral("Dział %1").arg(n), QStringLiteral("d%1.txt").arg(n)});
    fixture.Sections(list);
    fixture.Start();
    TNaukaDzialMenuForm *sections = ToSectionMenu(fixture);
    QVERIFY(!sections->Row(12)->isHidden());
    QCOMPARE(sections->Row(12)->text(), QStringLiteral("  Dział 12"));
    QCOMPARE(sections->findChildren<FramedLabel *>(QRegularExpression(QStringLiteral("^_b\\d+$"))).size(), 12);

    QScrollArea *box = sections->ScrollBox1();
    QCOMPARE(box->geometry(), QRect(28, 112, 556, 279));
    QCOMPARE(sections->Row(3)->geometry(), QRect(14, 100, 510, 37));
    QCOMPARE(sections->Progress(3)->geometry(), QRect(454, 108, 67, 18));
    fixture.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.main.get()));
    QScrollBar *bar = box->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);
    box->ensureWidgetVisible(sections->Row(12));
    QVERIFY(bar->value() > 0);
    const QRect row12(sections->Row(12)->mapTo(box->viewport(), QPoint(0, 0)), sections->Row(12)->size());
    QVERIFY(box->viewport()->rect().contains(row12));
}

void TestLearnMenus::rowOpensTheLearningScreenAtTheStoredQuestion_data()
{
    QTest::addColumn<int>("stored"); // -1: no row
    QTest::addColumn<int>("shown");
    QTest::newRow("never left") << -1 << 1;
    QTest::newRow("left at 7") << 7 << 7;
    QTest::newRow("left with nothing shown") << 0 << 1;
}

void TestLearnMenus::rowOpensTheLearningScreenAtTheStoredQuestion()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    LearnFixture fixture;
    fixture.Sections(
        {{QStringLiteral("Pierwszy"), QStringLiteral("a.txt")}, {QStringLiteral("Drugi"), QStringLiteral("b.txt")}});
    fixture.Set(QStringLiteral("b.txt"), Keys(25));
    if (stored >= 0)
        fixture.Sql(QStringLiteral("INSERT INTO nauka (user_id, zestaw, pytanie) VALUES (1, 'b.txt', ?)"), {stored});
    fixture.Start();
    TNaukaDzialMenuForm *sections = ToSectionMenu(fixture);
    const QPointer<TNaukaDzialMenuForm> guard(sections);
    QTest::mouseClick(sections->Row(2), Qt::LeftButton);
    LearnFixture::FreeReleasedScreens();
    QVERIFY(!guard);
    QCOMPARE(fixture.main->GetStation().State().learnSetName, QStringLiteral("b.txt"));
    auto *learn = fixture.Current<TNaukaForm>();
    QVERIFY(learn);
    QCOMPARE(learn->Session().Current(), shown);
    QCOMPARE(learn->Info()->text(), QStringLiteral("%1 / 25").arg(shown));
}

void TestLearnMenus::egzaminSetsCategoryB_data()
{
    QTest::addColumn<bool>("fromSectionMenu");
    QTest::newRow("learning menu") << false;
    QTest::newRow("section menu") << true;
}

void TestLearnMenus::egzaminSetsCategoryB()
{
    QFETCH(bool, fromSectionMenu);
    LearnFixture fixture;
    fixture.catalogue.Register(ScreenId::ExamStart,
                               [](QWidget *parent, Station &station) { return new ExamStartStandIn(parent, station); });
    fixture.Start();
    fixture.Current<TMenuForm>()->NaukaButtonClick();
    QCOMPARE(fixture.main->GetStation().Category().Index(), 0);
    if (fromSectionMenu) {
        fixture.Current<TNaukaMenuForm>()->NaukaWybierzKategorie();
        fixture.main->GetStation().State().category = Category::FromIndex(0);
        QTest::mouseClick(fixture.Current<TNaukaDzialMenuForm>()->EgzaminButton(), Qt::LeftButton);
    } else {
        QTest::mouseClick(fixture.Current<TNaukaMenuForm>()->EgzaminButton(), Qt::LeftButton);
    }
    auto *exam = fixture.Current<ExamStartStandIn>();
    QVERIFY(exam);
    QCOMPARE(exam->CaptionPanel()->text(), QStringLiteral("Egzamin - kategoria B"));
}

void TestLearnMenus::linksOpenTheirWindowsModally()
{
    LearnFixture fixture;
    fixture.Start();
    fixture.Current<TMenuForm>()->NaukaButtonClick();
    auto *learning = fixture.Current<TNaukaMenuForm>();

    QStringList opened;
    const auto record = [&](QDialog *window) {
        opened << window->objectName();
        // Neither window takes the place of the screen.
        QCOMPARE(fixture.main->CurrentScreen(), learning);
    };
    OnNextModalWindow(record);
    QTest::mouseClick(learning->PodrecznikiLabel(), Qt::LeftButton);
    OnNextModalWindow(record);
    QTest::mouseClick(learning->cxLabel1(), Qt::LeftButton);
    QCOMPARE(opened, (QStringList{QStringLiteral("TReklamaForm"), QStringLiteral("TOpisPrzyciskowForm")}));
    QCOMPARE(fixture.main->CurrentScreen(), learning);
}

void TestLearnMenus::endButtonsEndTheProgram()
{
    for (const bool sectionMenu : {false, true}) {
        LearnFixture fixture;
        fixture.Start();
        fixture.main->show();
        fixture.Current<TMenuForm>()->NaukaButtonClick();
        if (sectionMenu)
            fixture.Current<TNaukaMenuForm>()->NaukaWybierzKategorie();
        auto *screen = qobject_cast<THeaderClassForm *>(fixture.main->CurrentScreen());
        QCOMPARE(screen->BackButton()->text(), QStringLiteral("ZAKOŃCZ PROGRAM"));
        QTest::mouseClick(screen->BackButton(), Qt::LeftButton);
        QVERIFY(!fixture.main->isVisible());
    }
}

QTEST_MAIN(TestLearnMenus)
#include "tst_menus.moc"
