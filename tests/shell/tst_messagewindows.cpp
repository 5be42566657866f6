#include "MainFormFixture.h"

#include "FlatButton.h"
#include "ShowMessageWindow.h"
#include "TKlawiaturaEgzaminacyjnaForm.h"
#include "TOpisPrzyciskowForm.h"
#include "TOskMessageForm.h"

#include <MouseDrag.h>

#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace {

// Runs a window modally and sends it one key from inside its loop.
int ExecWithKey(QDialog &window, int key)
{
    QTimer::singleShot(0, &window, [&window, key] { QTest::keyClick(&window, static_cast<Qt::Key>(key)); });
    QTimer::singleShot(2000, &window, [&window] { window.done(-1); }); // the key did not close it
    return window.exec();
}

} // namespace

class TestMessageWindows : public QObject
{
    Q_OBJECT

private slots:
    void showMessageWindowRestoresCurrentScreen_data();
    void showMessageWindowRestoresCurrentScreen();
    void functionKeysAnswerEvenWithOkOnly_data();
    void functionKeysAnswerEvenWithOkOnly();
    void buttonsGiveTheirResults_data();
    void buttonsGiveTheirResults();
    void draggedByTextAndTitleButNotByButton();
    void informationWindowsLayout();
};

void TestMessageWindows::showMessageWindowRestoresCurrentScreen_data()
{
    QTest::addColumn<bool>("withScreen");
    QTest::addColumn<bool>("yesNo");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("menu, OK") << true << false << 1 << QStringList{"OK"};
    QTest::newRow("menu, question") << true << true << 7 << QStringList{"TAK", "NIE"};
    QTest::newRow("none, question") << false << true << 6 << QStringList{"TAK", "NIE"};
}

void TestMessageWindows::showMessageWindowRestoresCurrentScreen()
{
    QFETCH(bool, withScreen);
    QFETCH(bool, yesNo);
    QFETCH(int, answer);
    QFETCH(QStringList, buttons);
    MainFormFixture fixture;
    if (!withScreen)
        fixture.main->SetCurrentScreen(nullptr);
    QWidget *const before = fixture.main->CurrentScreen();

    MessageWindowAnswers().AnswerNext(ModalResult(answer));
    const ModalResult result =
        ShowMessageWindow(QStringLiteral("Egzamin"), QStringLiteral("Czy na pewno chcesz zakończyć egzamin?"),
                          yesNo ? MessageButtons::YesNo : MessageButtons::Ok);

    QCOMPARE(int(result), answer);
    QCOMPARE(fixture.main->CurrentScreen(), before);
    const auto &shown = MessageWindowAnswers().ShownWindows();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().caption, QStringLiteral("Egzamin"));
    QCOMPARE(shown.first().message, QStringLiteral("Czy na pewno chcesz zakończyć egzamin?"));
    QCOMPARE(shown.first().buttons, buttons);
    QVERIFY(shown.first().wasCurrentScreen);
}

void TestMessageWindows::functionKeysAnswerEvenWithOkOnly_data()
{
    QTest::addColumn<bool>("yesNo");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("OK only, F1") << false << int(Qt::Key_F1) << 6;
    QTest::newRow("OK only, F2") << false << int(Qt::Key_F2) << 7;
    QTest::newRow("question, F1") << true << int(Qt::Key_F1) << 6;
    QTest::newRow("question, F2") << true << int(Qt::Key_F2) << 7;
    QTest::newRow("Enter presses OK") << false << int(Qt::Key_Return) << 1;
    QTest::newRow("Escape does nothing") << false << int(Qt::Key_Escape) << -1;
}

void TestMessageWindows::functionKeysAnswerEvenWithOkOnly()
{
    QFETCH(bool, yesNo);
    QFETCH(int, key);
    QFETCH(int, result);
    TOskMessageForm window;
    window.SetMessage(QStringLiteral("Nauka"), QStringLiteral("Odpowiedź prawidłowa."),
                      yesNo ? MessageButtons::YesNo : MessageButtons::Ok);
    QCOMPARE(ExecWithKey(window, key), result);
}

void TestMessageWindows::buttonsGiveTheirResults_data()
{
    QTest::addColumn<bool>("yesNo");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << false << "_ok" << 1;
    QTest::newRow("TAK") << true << "_yes" << 6;
    QTest::newRow("NIE") << true << "_no" << 7;
}

void TestMessageWindows::buttonsGiveTheirResults()
{
    QFETCH(bool, yesNo);
    QFETCH(QString, button);
    QFETCH(int, result);
    TOskMessageForm window;
    window.SetMessage(QStringLiteral("Egzamin"), QStringLiteral("Tekst"),
                      yesNo ? MessageButtons::YesNo : MessageButtons::Ok);
    auto *target = window.findChild<FlatButton *>(button);
    QVERIFY(target);
    QTimer::singleShot(0, target, [target] { QTest::mouseClick(target, Qt::LeftButton); });
    QTimer::singleShot(2000, &window, [&window] { window.done(-1); });
    QCOMPARE(window.exec(), result);
}

void TestMessageWindows::draggedByTextAndTitleButNotByButton()
{
    TOskMessageForm window;
    window.SetMessage(QStringLiteral("Egzamin"), QStringLiteral("Tekst"), MessageButtons::Ok);
    window.show();
    window.move(100, 100);
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    MouseDrag::By(window.Message(), {30, 20});
    QCOMPARE(window.pos(), QPoint(130, 120));
    MouseDrag::By(window.MoveImage(), {-10, 5});
    QCOMPARE(window.pos(), QPoint(120, 125));
    MouseDrag::By(window.AppImage(), {1, 1});
    QCOMPARE(window.pos(), QPoint(121, 126));
    MouseDrag::By(window.OkButton(), {40, 40});
    QCOMPARE(window.pos(), QPoint(121, 126));
}

void TestMessageWindows::informationWindowsLayout()
{
    TKlawiaturaEgzaminacyjnaForm keypad;
    QCOMPARE(keypad.size(), QSize(515, 408));
    QCOMPARE(keypad.Caption()->text(), QStringLiteral("Klawiatura egzaminacyjna"));
    QCOMPARE(keypad.VisibleButtons(), QStringList{QStringLiteral("ZAMKNIJ")});
    QCOMPARE(keypad.OkButton()->geometry(), QRect(198, 360, 119, 33));
    QVERIFY(keypad.Message()->isHidden() || keypad.Message()->text().isEmpty());
    QCOMPARE(ExecWithKey(keypad, Qt::Key_F2), 7);

    TOpisPrzyciskowForm description;
    QCOMPARE(description.size(), QSize(348, 270));
    QCOMPARE(description.Caption()->text(), QStringLiteral("Opis przycisków"));
    QCOMPARE(description.VisibleButtons(), QStringList{QStringLiteral("Zamknij")});
    QCOMPARE(description.OkButton()->geometry(), QRect(123, 217, 103, 33));
    const auto *f8 = description.findChild<QLabel *>(QStringLiteral("KeyF8"));
    const auto *sprawdz = description.findChild<QLabel *>(QStringLiteral("MeaningF8"));
    QVERIFY(f8 && sprawdz);
    QCOMPARE(f8->geometry(), QRect(198, 170, 40, 25));
    QCOMPARE(sprawdz->text(), QStringLiteral("Sprawdź"));
    QCOMPARE(sprawdz->x(), 198 + 48);
    QCOMPARE(description.findChildren<QLabel *>(QRegularExpression(QStringLiteral("^Key"))).size(), 8);
}

QTEST_MAIN(TestMessageWindows)
#include "tst_messagewindows.moc"
