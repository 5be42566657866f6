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

QWidget *ChildNamed(const QWidget &screen, const QString &name, Qt::CaseSensitivity sensitivity)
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

// What the general route does: what the back button says, nothing without one.
QString BackButtonCaption(const QWidget *screen)
{
    const auto *button = screen
        ? qobject_cast<const QAbstractButton *>(ChildNamed(*screen, QStringLiteral("BackButton"), Qt::CaseInsensitive))
        : nullptr;
    return button ? button->text() : QString();
}

bool ExamRunning(const TEgzaminForm &exam)
{
    return exam.Session().Phase() != ExamPhase::Finished;
}

} // namespace

KeyRouter::Action KeyRouter::Press(const char *buttonName)
{
    const QString name = QString::fromLatin1(buttonName);
    return [name](QWidget &screen) { Click(ChildNamed(screen, name, Qt::CaseSensitive)); };
}

KeyRouter::Meaning KeyRouter::Says(const QString &text)
{
    return [text](const QWidget *) { return text; };
}

KeyRouter KeyRouter::Program()
{
    KeyRouter router;
    router.m_general = Build({{7, {Qt::Key_F4}, PressBackButton, BackButtonCaption}}, {});

    const Meaning answerA = Says(QStringLiteral("Odpowiedź A"));
    const Meaning answerB = Says(QStringLiteral("Odpowiedź B"));
    const Meaning answerC = Says(QStringLiteral("Odpowiedź C"));
    // After the end of an exam its marks are frozen: the answer keys do nothing there.
    const Meaning examAnswerA = SaysWhile<TEgzaminForm>(&ExamRunning, QStringLiteral("Odpowiedź A"), QString());
    const Meaning examAnswerB = SaysWhile<TEgzaminForm>(&ExamRunning, QStringLiteral("Odpowiedź B"), QString());
    const Meaning examAnswerC = SaysWhile<TEgzaminForm>(&ExamRunning, QStringLiteral("Odpowiedź C"), QString());

    // The exam screen: F3 and byte 8 act as the back button (ending the exam, or after the
    // end leaving for the main menu); F8 and byte 6 show the right answers after the end.
    const Meaning examBack =
        SaysWhile<TEgzaminForm>(&ExamRunning, QStringLiteral("Zakończ egzamin"), QStringLiteral("Menu główne"));
    router.Add<TEgzaminForm>({{1, {Qt::Key_F1, Qt::Key_Home}, Press("PrevButton"), Says(QStringLiteral("Wstecz"))},
                              {2, {Qt::Key_F2, Qt::Key_End}, Press("NextButton"), Says(QStringLiteral("Dalej"))},
                              {3, {Qt::Key_F5, Qt::Key_A}, Call(&TEgzaminForm::_odp_1_Click), examAnswerA},
                              {4, {Qt::Key_F6, Qt::Key_B}, Call(&TEgzaminForm::_odp_2_Click), examAnswerB},
                              {5, {Qt::Key_F7, Qt::Key_C}, Call(&TEgzaminForm::_odp_3_Click), examAnswerC},
                              {6,
                               {Qt::Key_F8},
                               Press("PoprawnaButton"),
                               SaysWhile<TEgzaminForm>(&ExamRunning, QString(), QStringLiteral("Poprawna"))},
                              {7, {Qt::Key_F4}, Press("BackButton"), examBack},
                              {8, {Qt::Key_F3}, Press("BackButton"), examBack}},
                             ScreenId::Exam,
                             SaysWhile<TEgzaminForm>(&ExamRunning, QStringLiteral("Podczas egzaminu"),
                                                     QStringLiteral("Po zakończeniu egzaminu")));

    // The exam start screen: F4 and byte 7 lead to learning, not out of the program.
    router.Add<TEgzaminIntroForm>({{6, {Qt::Key_F8}, Press("StartButton"), Says(QStringLiteral("Start"))},
                                   {7, {Qt::Key_F4}, Press("NaukaButton"), Says(QStringLiteral("Nauka"))}},
                                  ScreenId::ExamStart, Says(QStringLiteral("Przed egzaminem")));

    // The learning screen.
    router.Add<TNaukaForm>({{1, {Qt::Key_F1, Qt::Key_Home}, Press("FirstButton"), Says(QStringLiteral("Wstecz"))},
                            {2, {Qt::Key_F2, Qt::Key_End}, Press("NextButton"), Says(QStringLiteral("Dalej"))},
                            {3, {Qt::Key_F5, Qt::Key_A}, Call(&TNaukaForm::_odp_1_Click), answerA},
                            {4, {Qt::Key_F6, Qt::Key_B}, Call(&TNaukaForm::_odp_2_Click), answerB},
                            {5, {Qt::Key_F7, Qt::Key_C}, Call(&TNaukaForm::_odp_3_Click), answerC},
                            {6, {Qt::Key_F8}, Press("SprawdzButton"), Says(QStringLiteral("Sprawdź"))},
                            {7, {Qt::Key_F4}, Press("BackButton"), Says(QStringLiteral("Zmień dział"))},
                            {8, {Qt::Key_F3}, Press("PoprawnaButton"), Says(QStringLiteral("Poprawna"))}},
                           ScreenId::Learn, Says(QStringLiteral("W nauce")));

    // The learning menu.
    router.Add<TNaukaMenuForm>({{6, {Qt::Key_F8}, Press("StartButton"), Says(QStringLiteral("Start"))},
                                {7, {Qt::Key_F4}, Press("EgzaminButton"), Says(QStringLiteral("Egzamin"))}},
                               ScreenId::LearnMenu, Says(QStringLiteral("W menu nauki")));

    // Today's exam form: its own table (Exam32Keys).
    router.Add<TEgzamin32Form>(Exam32Keys::ExamScreenRows(), ScreenId::Exam32,
                               Says(QStringLiteral("Podczas egzaminu państwowego")));
    router.Add<TEgzamin32IntroForm>(Exam32Keys::StartScreenRows(), ScreenId::Exam32Start,
                                    Says(QStringLiteral("Przed egzaminem państwowym")));
    router.Add<TEgzamin32WynikForm>(Exam32Keys::ResultScreenRows(), ScreenId::Exam32Result,
                                    Says(QStringLiteral("Po egzaminie państwowym")));

    // The message window takes its own keys; keypad bytes 1, 2 and 6 answer it.
    router.Add<TOskMessageForm>({{1, {}, CloseWith(ModalResult::Yes), Says(QStringLiteral("Tak"))},
                                 {2, {}, CloseWith(ModalResult::No), Says(QStringLiteral("Nie"))},
                                 {6, {}, CloseWith(ModalResult::Ok), Says(QStringLiteral("OK"))}});
    return router;
}

KeyRouter::ClassRoutes KeyRouter::Build(Rows rows, Meaning context)
{
    ClassRoutes routes;
    for (const Row &row : rows) {
        if (row.byte != 0)
            routes.bytes[row.byte] = row.action;
        for (const int key : row.keys)
            routes.keys[key] = row.action;
    }
    routes.rows = std::move(rows);
    routes.context = std::move(context);
    return routes;
}

void KeyRouter::Register(std::type_index type, Rows rows, std::optional<ScreenId> id, Meaning context)
{
    m_table[type] = Build(std::move(rows), std::move(context));
    if (id) {
        m_screenClasses.erase(*id);
        m_screenClasses.emplace(*id, type);
    }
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
    Route(screen, key, &ClassRoutes::keys, m_general.keys);
}

void KeyRouter::RouteByte(QWidget *screen, unsigned char byte) const
{
    Route(screen, byte, &ClassRoutes::bytes, m_general.bytes);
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

KeyLegend KeyRouter::LegendOf(const QWidget *screen) const
{
    if (!screen)
        return {};
    const auto routes = m_table.find(std::type_index(typeid(*screen)));
    return Legend(routes == m_table.end() ? m_general : routes->second, screen);
}

KeyLegend KeyRouter::LegendOf(ScreenId id) const
{
    const auto type = m_screenClasses.find(id);
    const auto routes = type == m_screenClasses.end() ? m_table.end() : m_table.find(type->second);
    return Legend(routes == m_table.end() ? m_general : routes->second, nullptr);
}

KeyLegend KeyRouter::Legend(const ClassRoutes &routes, const QWidget *screen)
{
    KeyLegend legend;
    if (routes.context)
        legend.context = routes.context(screen);
    for (const Row &row : routes.rows)
        legend.entries.append({row.byte, row.keys, row.meaning ? row.meaning(screen) : QString()});
    return legend;
}
