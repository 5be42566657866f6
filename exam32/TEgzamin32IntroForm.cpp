#include "TEgzamin32IntroForm.h"

#include "TEgzamin32Form.h"

#include "ControlTable.h"
#include "FlatButton.h"
#include "Fonts.h"
#include "FramedLabel.h"
#include "KeyLegend.h"
#include "LinkLabel.h"
#include "QuestionView.h"
#include "ScreenRelease.h"
#include "ShowMessageWindow.h"
#include "Station.h"
#include "TKlawiaturaEgzaminacyjnaForm.h"

#include <Exam32Draw.h>
#include <Exam32Language.h>
#include <Exam32Rules.h>

#include <QLabel>

namespace {

QString RulesText()
{
    using namespace Exam32Rules;
    return QStringLiteral(
               "Egzamin składa się z %1 pytań: %2 pytań podstawowych (odpowiadasz TAK lub NIE) i %3 pytań "
               "specjalistycznych (jedna poprawna odpowiedź spośród A, B, C). Pytanie jest warte 3, 2 lub 1 punkt; "
               "razem %4 punkty. Egzamin zdajesz, gdy zdobędziesz co najmniej %5 punktów.\n\n"
               "Pytanie podstawowe: %6 s na zapoznanie się z treścią i ilustracją (film uruchamia przycisk START "
               "albo sam upływ tego czasu), potem %7 s na odpowiedź. Pytanie specjalistyczne: %8 s na przeczytanie "
               "i odpowiedź.\n\n"
               "Odpowiedź możesz zmieniać, dopóki nie użyjesz przycisku „Następne pytanie” albo nie minie czas "
               "pytania. Do pytań nie można wracać; brak odpowiedzi daje 0 punktów. Cały egzamin trwa najwyżej "
               "%9 minut.")
        .arg(QuestionCount)
        .arg(BasicCount)
        .arg(SpecialistCount)
        .arg(MaxPoints)
        .arg(PassPoints)
        .arg(ReadingMs / 1000)
        .arg(AnsweringMs / 1000)
        .arg(SpecialistMs / 1000)
        .arg(ExamMs / 60000);
}

QString BankText(const Exam32Bank &bank)
{
    if (!bank.IsReadable())
        return QStringLiteral("Pytania: brak zainstalowanego banku pytań.");
    const QString count = QString::number(bank.Questions().size());
    if (bank.Source() == QLatin1String("catalogue")) {
        const QString title = bank.Title().isEmpty() ? QStringLiteral("zaimportowany katalog pytań") : bank.Title();
        return QStringLiteral("Pytania: katalog pytań egzaminacyjnych – %1 (liczba pytań: %2).").arg(title, count);
    }
    return QStringLiteral("Pytania: własne pytania programu (liczba pytań: %1).").arg(count);
}

QString DefaultLanguage(Language language)
{
    switch (language) {
    case Language::English:
        return QStringLiteral("en");
    case Language::German:
        return QStringLiteral("de");
    case Language::Polish:
        break;
    }
    return QStringLiteral("pl");
}

} // namespace

TEgzamin32IntroForm::TEgzamin32IntroForm(QWidget *parent, Station &station)
    : THeaderClassForm(parent, station)
    , m_bank(
          std::make_shared<const Exam32Bank>(Exam32Bank::ReadInstalled(station.Data(), station.Settings().exam32Bank)))
{
    setObjectName(QStringLiteral("TEgzamin32IntroForm"));
    CaptionPanel()->setText(QStringLiteral("Egzamin państwowy"));

    const ControlTable table(this);
    const QFont text = Fonts::ArialNarrow(15);
    table.Label({QStringLiteral("RulesLabel"), {48, 72, 530, 190}, text, RulesText()});
    m_bankLabel = table.Label({QStringLiteral("BankLabel"), {48, 268, 530, 36}, text, BankText(*m_bank)});
    m_bankLabel->setTextFormat(Qt::PlainText);

    table.Label(
        {QStringLiteral("LanguageLabel"), {48, 312, 90, 22}, Fonts::ArialNarrow(15), QStringLiteral("Język pytań:")},
        Qt::AlignLeft | Qt::AlignVCenter, false);
    const std::vector<Exam32Language> &languages = Exam32Language::All();
    for (std::size_t i = 0; i < languages.size() && i < m_languages.size(); ++i) {
        FramedLabel *choice = table.Framed({QStringLiteral("Language_") + languages[i].code,
                                            {140 + int(i) * 108, 311, 100, 24},
                                            Fonts::Arial(13, true),
                                            languages[i].name});
        choice->SetClickable(true);
        connect(choice, &FramedLabel::clicked, this, [this, code = languages[i].code] { ChooseLanguage(code); });
        m_languages[i] = choice;
    }

    m_startButton = table.Button(
        {QStringLiteral("StartButton"), {219, 346, 183, 49}, Fonts::Arial(24), QStringLiteral("START (F8)")});
    connect(m_startButton, &QPushButton::clicked, this, &TEgzamin32IntroForm::StartButtonClick);

    auto *keypadLink = new LinkLabel(QStringLiteral("Opis klawiatury"), Fonts::ArialNarrow(15), this);
    keypadLink->setObjectName(QStringLiteral("KlawiaturaLabel"));
    keypadLink->move(48, 414);
    connect(keypadLink, &LinkLabel::clicked, this, &TEgzamin32IntroForm::KlawiaturaLabelClick);

    BackButton()->setText(QStringLiteral("MENU"));
    BackButton()->setGeometry(448, 415, 157, 25);
    // Only START may hold the focus: a stray Enter or Space never leaves the screen.
    BackButton()->setFocusPolicy(Qt::NoFocus);
    m_startButton->setFocus();

    ChooseLanguage(DefaultLanguage(station.Language()));
}

void TEgzamin32IntroForm::ChooseLanguage(const QString &code)
{
    m_language = Exam32Language::FromCode(code).code;
    const std::vector<Exam32Language> &languages = Exam32Language::All();
    for (std::size_t i = 0; i < languages.size() && i < m_languages.size(); ++i) {
        const bool chosen = languages[i].code == m_language;
        m_languages[i]->SetBackground(QColor(chosen ? QuestionView::MarkedColour : QuestionView::UnmarkedColour));
        m_languages[i]->SetBold(chosen);
    }
}

void TEgzamin32IntroForm::KlawiaturaLabelClick()
{
    TKlawiaturaEgzaminacyjnaForm window(KeyLegend::Of(ScreenId::Exam32));
    ScreenRelease::ExecModal(window, this);
}

void TEgzamin32IntroForm::StartButtonClick()
{
    // The form is that of category B, whatever category another screen chose last.
    Station &station = GetStation();
    station.State().category = Category::B();
    Exam32DrawnSet drawn = Exam32Draw::Draw(*m_bank, Category::B().Code(), station.Random());
    if (!drawn.IsDrawn()) {
        ShowMessageWindow(QStringLiteral("Egzamin"), drawn.refusal, MessageButtons::Ok);
        return;
    }
    const std::shared_ptr<const Exam32Bank> bank = m_bank;
    const QString language = m_language;
    if (auto *exam = SwitchTo<TEgzamin32Form>(ScreenId::Exam32))
        exam->StartExam(bank, std::move(drawn.questions), language);
}

void TEgzamin32IntroForm::BackButtonClick()
{
    SwitchTo(ScreenId::MainMenu);
}
