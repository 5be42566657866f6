// Every screen id opens through the program's screen catalogue: the screens the program has,
// and test screens in place of those still to come; and the switch of screens by id.
#include "MainFormFixture.h"

#include "ScreenCatalogue.h"
#include "ScreenRelease.h"
#include "THeaderClassForm.h"
#include "TMenuForm.h"

#include <QPointer>

namespace {

// Stands in for a screen the program does not have yet.
class StandInScreen : public THeaderClassForm
{
    Q_OBJECT

public:
    StandInScreen(QWidget *parent, Station &station, ScreenId id)
        : THeaderClassForm(parent, station)
        , id(id)
    {}
    const ScreenId id;
};

} // namespace

class TestScreenCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void everyIdOpensThroughTheCatalogue();
    void switchClosesThisScreenAndOpensThatOne();
    void idWithoutScreenOpensNothing();
};

void TestScreenCatalogue::everyIdOpensThroughTheCatalogue()
{
    MainFormFixture fixture;
    QVERIFY(fixture.catalogue.Has(ScreenId::MainMenu));
    for (const ScreenId id : AllScreenIds) {
        const bool programHasIt = fixture.catalogue.Has(id);
        if (!programHasIt)
            fixture.catalogue.Register(
                id, [id](QWidget *parent, Station &station) { return new StandInScreen(parent, station, id); });
        fixture.main->CurrentScreen()->hide();
        THeaderClassForm *screen = fixture.main->OpenForm(id);
        QVERIFY(screen);
        QCOMPARE(fixture.main->CurrentScreen(), screen);
        QCOMPARE(screen->parentWidget(), fixture.main->AppPanel());
        QVERIFY(screen->isVisibleTo(fixture.main.get()));
        if (programHasIt)
            QVERIFY(!qobject_cast<StandInScreen *>(screen));
        else
            QCOMPARE(qobject_cast<StandInScreen *>(screen)->id, id);
    }
    QVERIFY(
        qobject_cast<TMenuForm *>(ScreenCatalogue::Program().Create(ScreenId::MainMenu, nullptr, *fixture.station)));
}

void TestScreenCatalogue::switchClosesThisScreenAndOpensThatOne()
{
    MainFormFixture fixture;
    fixture.catalogue.Register(ScreenId::Exam, [](QWidget *parent, Station &station) {
        return new StandInScreen(parent, station, ScreenId::Exam);
    });
    auto *menu = qobject_cast<TMenuForm *>(fixture.main->CurrentScreen());
    const QPointer<TMenuForm> guard(menu);

    auto *exam = menu->SwitchTo<StandInScreen>(ScreenId::Exam);
    QVERIFY(exam);
    QCOMPARE(fixture.main->CurrentScreen(), exam);
    QVERIFY(guard); // freed only after the running handler has returned
    QVERIFY(!menu->isVisible());
    MainFormFixture::FreeReleasedScreens();
    QVERIFY(!guard);

    // Back to the main menu; a set-up call would go to the screen it gives.
    QVERIFY(exam->SwitchTo<TMenuForm>(ScreenId::MainMenu));
    QVERIFY(!exam->SwitchTo<StandInScreen>(ScreenId::MainMenu)); // another class: nothing to set up
}

void TestScreenCatalogue::idWithoutScreenOpensNothing()
{
    MainFormFixture fixture;
    ScreenCatalogue empty;
    QVERIFY(!empty.Has(ScreenId::Learn));
    QCOMPARE(empty.Create(ScreenId::Learn, nullptr, *fixture.station), nullptr);
    auto *menu = qobject_cast<THeaderClassForm *>(fixture.main->CurrentScreen());
    fixture.catalogue = empty;
    QCOMPARE(fixture.main->OpenForm(ScreenId::SectionMenu), nullptr);
    QCOMPARE(fixture.main->CurrentScreen(), menu);
    // A switch to a screen the program lacks leaves the running screen in place.
    QCOMPARE(menu->SwitchTo(ScreenId::SectionMenu), nullptr);
    QCOMPARE(fixture.main->CurrentScreen(), menu);
    QVERIFY(menu->isVisible() || !fixture.main->isVisible());
    QVERIFY(!ScreenRelease::IsReleasing(menu));
}

QTEST_MAIN(TestScreenCatalogue)
#include "tst_screencatalogue.moc"
