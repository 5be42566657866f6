#include "KeyRouter.h"

#include "Exam32Keys.h"
#include "ScreenHost.h"
#include "TEgzaminForm.h"
#include "TEgzaminIntroForm.h"
#include "TNaukaForm.h"
#include "TNaukaMenuForm.h"
#include "TOskMessageForm.h"

#include <TEgzamin32Form.h>
#include <TEgzamin32IntroForm.h>
#include <TEgzamin32WynikForm.h>

#include <QAbstractButton>

namespace {

// Runs the click action of a button as a mouse click on it would, also when it is hidden or
// disabled (QAbstractButton::click() does nothing then): the screen's handler decides.
void Click(QWidget *widget)
{
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        emit button->clicked(false);
}

QWidget *ChildNamed(QWidget &screen, const QString &name, Qt::CaseSensitivity sensitivity)
{
    const QList<QWidget *> children = screen.findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (child->objectName().compare(name, sensitivity) == 0)
            return child;
    }
    return nullptr;
}

KeyRouter::Action CloseWith(ModalResult result)
{
    return [result](QWidget &window) { static_cast<TOskMessageForm &>(window).Finish(result); };
}

// The general route: the screen's back button, if it has one by that name in any case.
void PressBackButton(QWidget &screen)
{
    Click(ChildNamed(screen, QStringLiteral("BackButton"), Qt::CaseInsensitive));
}

} // namespace

KeyRouter::Action KeyRouter::Press(const char *buttonName)
{
    const QString name = QString::fromLatin1(buttonName);
    return [name](QWidget &screen) { Click(ChildNamed(screen, name, Qt::CaseSensitive)); };
}

KeyRouter KeyRouter::Program()
{
    KeyRouter router;
    router.m_generalKeys = {{Qt::Key_F4, PressBackButton}};
    router.m_generalBytes = {{7, PressBackButton}};

    // The exam screen: F3 and byte 8 act as the back button (ending the exam, or after the
    // end leaving for the main menu); F8 and byte 6 show the right answers after the end.
    router.Add<TEgzaminForm>({{Qt::Key_F1, Press("PrevButton")},
                              {Qt::Key_Home, Press("PrevButton")},
                              {Qt::Key_F2, Press("NextButton")},
                              {Qt::Key_End, Press("NextButton")},
                              {Qt::Key_F3, Press("BackButton")},
                              {Qt::Key_F4, Press("BackButton")},
                              {Qt::Key_F5, Call(&TEgzaminForm::_odp_1_Click)},
                              {Qt::Key_A, Call(&TEgzaminForm::_odp_1_Click)},
                              {Qt::Key_F6, Call(&TEgzaminForm::_odp_2_Click)},
                              {Qt::Key_B, Call(&TEgzaminForm::_odp_2_Click)},
                              {Qt::Key_F7, Call(&TEgzaminForm::_odp_3_Click)},
                              {Qt::Key_C, Call(&TEgzaminForm::_odp_3_Click)},
                              {Qt::Key_F8, Press("PoprawnaButton")}},
                             {{1, Press("PrevButton")},
                              {2, Press("NextButton")},
                              {3, Call(&TEgzaminForm::_odp_1_Click)},
                              {4, Call(&TEgzaminForm::_odp_2_Click)},
                              {5, Call(&TEgzaminForm::_odp_3_Click)},
                              {6, Press("PoprawnaButton")},
                              {7, Press("BackButton")},
                              {8, Press("BackButton")}});

    // The exam start screen: F4 and byte 7 lead to learning, not out of the program.
    router.Add<TEgzaminIntroForm>({{Qt::Key_F4, Press("NaukaButton")}, {Qt::Key_F8, Press("StartButton")}},
                                  {{6, Press("StartButton")}, {7, Press("NaukaButton")}});

    // The learning screen.
    router.Add<TNaukaForm>({{Qt::Key_F1, Press("FirstButton")},
                            {Qt::Key_Home, Press("FirstButton")},
                            {Qt::Key_F2, Press("NextButton")},
                            {Qt::Key_End, Press("NextButton")},
                            {Qt::Key_F3, Press("PoprawnaButton")},
                            {Qt::Key_F4, Press("BackButton")},
                            {Qt::Key_F5, Call(&TNaukaForm::_odp_1_Click)},
                            {Qt::Key_A, Call(&TNaukaForm::_odp_1_Click)},
                            {Qt::Key_F6, Call(&TNaukaForm::_odp_2_Click)},
                            {Qt::Key_B, Call(&TNaukaForm::_odp_2_Click)},
                            {Qt::Key_F7, Call(&TNaukaForm::_odp_3_Click)},
                            {Qt::Key_C, Call(&TNaukaForm::_odp_3_Click)},
                            {Qt::Key_F8, Press("SprawdzButton")}},
                           {{1, Press("FirstButton")},
                            {2, Press("NextButton")},
                            {3, Call(&TNaukaForm::_odp_1_Click)},
                            {4, Call(&TNaukaForm::_odp_2_Click)},
                            {5, Call(&TNaukaForm::_odp_3_Click)},
                            {6, Press("SprawdzButton")},
                            {7, Press("BackButton")},
                            {8, Press("PoprawnaButton")}});

    // The learning menu.
    router.Add<TNaukaMenuForm>({{Qt::Key_F4, Press("EgzaminButton")}, {Qt::Key_F8, Press("StartButton")}},
                               {{6, Press("StartButton")}, {7, Press("EgzaminButton")}});

    // Today's exam form: its own table (Exam32Keys).
    router.Add<TEgzamin32Form>(Exam32Keys::KeyRoutes(), Exam32Keys::ByteRoutes());
    router.Add<TEgzamin32IntroForm>(Exam32Keys::StartScreenKeys(), Exam32Keys::StartScreenBytes());
    router.Add<TEgzamin32WynikForm>(Exam32Keys::ResultScreenKeys(), Exam32Keys::ResultScreenBytes());

    // The message window takes its own keys; keypad bytes 1, 2 and 6 answer it.
    router.Add<TOskMessageForm>(
        {}, {{1, CloseWith(ModalResult::Yes)}, {2, CloseWith(ModalResult::No)}, {6, CloseWith(ModalResult::Ok)}});
    return router;
}

void KeyRouter::KeyPressed(int key) const
{
    const ScreenHost *host = ScreenHost::Instance();
    RouteKey(host ? host->CurrentScreen() : nullptr, key);
}

void KeyRouter::BytesReceived(const QByteArray &delivery) const
{
    if (delivery.isEmpty())
        return;
    const ScreenHost *host = ScreenHost::Instance();
    RouteByte(host ? host->CurrentScreen() : nullptr, static_cast<unsigned char>(delivery.front()));
}

void KeyRouter::RouteKey(QWidget *screen, int key) const
{
    Route(screen, key, &ClassRoutes::keys, m_generalKeys);
}

void KeyRouter::RouteByte(QWidget *screen, unsigned char byte) const
{
    Route(screen, byte, &ClassRoutes::bytes, m_generalBytes);
}

void KeyRouter::Route(QWidget *screen, int code, Routes ClassRoutes::*which, const Routes &general) const
{
    if (!screen)
        return;
    const auto routes = m_table.find(std::type_index(typeid(*screen)));
    const Routes &table = routes == m_table.end() ? general : routes->second.*which;
    const auto action = table.find(code);
    if (action != table.end())
        action->second(*screen);
}
