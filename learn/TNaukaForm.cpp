#include "TNaukaForm.h"

#include "TNaukaDzialMenuForm.h"

#include <TPodpowiedzForm.h>
#include <TReklamaForm.h>

#include <TKlawiaturaEgzaminacyjnaForm.h>

#include <ControlTable.h>
#include <FlatButton.h>
#include <Fonts.h>
#include <FramedLabel.h>
#include <KeyLegend.h>
#include <QuestionView.h>
#include <ScreenRelease.h>
#include <ShowMessageWindow.h>
#include <Station.h>

#include <DataFiles.h>
#include <DataFolder.h>
#include <Database.h>
#include <LegalBases.h>

#include <AnswerHistory.h>
#include <Clock.h>

#include <QLabel>

namespace {

constexpr QRgb BasisColour = qRgb(234, 233, 254);
constexpr QRgb InfoColour = qRgb(255, 255, 62);
constexpr QRgb AdvertColour = qRgb(255, 255, 255);
constexpr QRgb AdvertHoverColour = qRgb(234, 233, 254);

} // namespace

TNaukaForm::TNaukaForm(QWidget *parent, Station &station)
    : THeaderClassForm(parent, station)
    , m_bank(station.Bank(station.Language()))
    , m_hintMap(HintMap::ReadFile(station.Data().HintMapFile()))
{
    setObjectName(QStringLiteral("TNaukaForm"));
    SetClientSize(DesignedWidth, DesignedHeight, QStringLiteral("learn"));
    // The screen's title stands beside the picture (Label1), not in the frame's place.
    CaptionPanel()->hide();

    m_view = new QuestionView(this, 762, QStringLiteral("Nauka"));
    connect(m_view, &QuestionView::answerClicked, this, &TNaukaForm::ToggleAnswer);

    const ControlTable table(this);
    table.Label(
        {QStringLiteral("Label1"), {400, 20, 372, 32}, Fonts::BankGothicMd(27), QStringLiteral("Nauka - kategoria B")},
        Qt::AlignLeft | Qt::AlignTop, false);
    table.Label(
        {QStringLiteral("Label2"), {400, 56, 372, 22}, Fonts::Arial(13, true), QStringLiteral("Podstawa prawna")},
        Qt::AlignLeft | Qt::AlignTop, false);
    m_podstawa = table.Framed({QStringLiteral("_podstawa"), {400, 82, 372, 39}, Fonts::ArialNarrow(13), {}});
    m_podstawa->setWordWrap(true);
    m_podstawa->SetBackground(QColor(BasisColour));
    m_info = table.Framed(
        {QStringLiteral("_info"), {529, 129, 114, 32}, Fonts::BankGothicLt(18), QStringLiteral("999 / 999")});
    m_info->SetBackground(QColor(InfoColour));

    const QFont buttons = Fonts::Arial(13, true);
    m_firstButton =
        table.Button({QStringLiteral("FirstButton"), {401, 129, 113, 32}, buttons, QStringLiteral("Wstecz")});
    m_nextButton = table.Button({QStringLiteral("NextButton"), {658, 129, 113, 32}, buttons, QStringLiteral("Dalej")});
    m_poprawnaButton =
        table.Button({QStringLiteral("PoprawnaButton"), {401, 174, 113, 32}, buttons, QStringLiteral("Poprawna")});
    m_podpowiedzButton =
        table.Button({QStringLiteral("PodpowiedzButton"), {530, 174, 113, 32}, buttons, QStringLiteral("Wskazówka")});
    m_sprawdzButton =
        table.Button({QStringLiteral("SprawdzButton"), {658, 174, 113, 32}, buttons, QStringLiteral("Sprawdź")});
    m_egzaminButton =
        table.Button({QStringLiteral("EgzaminButton"), {401, 214, 113, 32}, buttons, QStringLiteral("Egzamin")});
    m_startButton =
        table.Button({QStringLiteral("StartButton"), {530, 214, 113, 32}, buttons, QStringLiteral("Od początku")});
    BackButton()->setText(QStringLiteral("Zmień dział"));
    BackButton()->setFont(buttons);
    BackButton()->setGeometry(658, 214, 113, 32);
    m_zakonczProgramButton = table.Button(
        {QStringLiteral("ZakonczProgramButton"), {401, 257, 126, 38}, buttons, QStringLiteral("Zakończ program")});

    QFont underlined = Fonts::ArialNarrow(15);
    underlined.setUnderline(true);
    m_reklamaLabel = table.Framed({QStringLiteral("ReklamaLabel"),
                                   {537, 256, 235, 40},
                                   underlined,
                                   QStringLiteral("Jeżeli chcesz wiedzieć więcej,\nszukaj w naszych podręcznikach")});
    m_reklamaLabel->SetBackground(QColor(AdvertColour));
    m_reklamaLabel->SetClickable(true);
    connect(m_reklamaLabel, &FramedLabel::entered, this,
            [this] { m_reklamaLabel->SetBackground(QColor(AdvertHoverColour)); });
    connect(m_reklamaLabel, &FramedLabel::left, this, [this] { m_reklamaLabel->SetBackground(QColor(AdvertColour)); });
    connect(m_reklamaLabel, &FramedLabel::clicked, this, &TNaukaForm::ReklamaLabelClick);
    // FormCreate: the handbooks are offered in Polish only.
    m_reklamaLabel->setVisible(station.Language() == Language::Polish);

    connect(m_firstButton, &QPushButton::clicked, this, &TNaukaForm::FirstButtonClick);
    connect(m_nextButton, &QPushButton::clicked, this, &TNaukaForm::NextButtonClick);
    connect(m_poprawnaButton, &QPushButton::clicked, this, &TNaukaForm::PoprawnaButtonClick);
    connect(m_podpowiedzButton, &QPushButton::clicked, this, &TNaukaForm::PodpowiedzButtonClick);
    connect(m_sprawdzButton, &QPushButton::clicked, this, &TNaukaForm::SprawdzButtonClick);
    connect(m_egzaminButton, &QPushButton::clicked, this, &TNaukaForm::EgzaminButtonClick);
    connect(m_startButton, &QPushButton::clicked, this, &TNaukaForm::StartButtonClick);
    connect(m_zakonczProgramButton, &QPushButton::clicked, this, &TNaukaForm::ZakonczProgramButtonClick);

    // The keypad picture, as on the exam screen, at the right end of the legal basis' title.
    QFont keypadLink = Fonts::Tahoma(11);
    keypadLink.setUnderline(true);
    m_klawiaturaLabel = table.Framed(
        {QStringLiteral("KlawiaturaLabel"), {683, 56, 89, 23}, keypadLink, QStringLiteral("Opis klawiatury")});
    m_klawiaturaLabel->SetBackground(QColor(AdvertColour));
    m_klawiaturaLabel->SetClickable(true);
    connect(m_klawiaturaLabel, &FramedLabel::entered, this,
            [this] { m_klawiaturaLabel->SetBackground(QColor(AdvertHoverColour)); });
    connect(m_klawiaturaLabel, &FramedLabel::left, this,
            [this] { m_klawiaturaLabel->SetBackground(QColor(AdvertColour)); });
    connect(m_klawiaturaLabel, &FramedLabel::clicked, this, &TNaukaForm::KlawiaturaLabelClick);

    // Nothing is on display yet: what needs a question waits for one.
    for (FlatButton *button : {m_firstButton, m_nextButton, m_poprawnaButton, m_podpowiedzButton, m_sprawdzButton})
        button->setEnabled(false);
}

void TNaukaForm::LoadZestaw(const QString &setName, int start)
{
    const QString path = GetStation().Data().LearnSetFile(setName);
    std::optional<QStringList> keys = DataFiles::ReadLines(path);
    if (!keys)
        return;
    m_session.Load(std::move(*keys));
    ShowPytanie(m_session.PlaceOf(start));
}

void TNaukaForm::LoadPytania(const QStringList &keys)
{
    m_session.Load(keys);
    ShowPytanie(1);
}

void TNaukaForm::ShowPytanie(int n)
{
    if (!m_session.Show(n))
        return;
    const QString key = m_session.CurrentKey();
    const TQuestion question = m_bank.GetQuestion(key);
    m_view->ShowTexts(question);
    // Read afresh for every question.
    m_podstawa->setText(LegalBases::ReadFile(GetStation().Data().LegalBasisFile(GetStation().Language())).Of(key));
    m_view->ShowPicture(GetStation().Archive(), question.Img);
    m_info->setText(m_session.Position());
    m_nextButton->setEnabled(m_session.CanGoNext());
    m_firstButton->setEnabled(m_session.CanGoBack());
    PaintAnswers();
    m_poprawnaButton->setEnabled(true);
    m_sprawdzButton->setEnabled(true);
    m_podpowiedzButton->setEnabled(m_hintMap.HasHints(key));
}

void TNaukaForm::SetOdp(int answer, bool marked)
{
    if (answer < 1 || answer > 3)
        return;
    m_session.SetMark(answer, marked);
    PaintAnswers();
}

void TNaukaForm::PaintAnswers()
{
    const TQuestion question = CurrentQuestion();
    const bool key[] = {question.V1, question.V2, question.V3};
    for (int k = 1; k <= 3; ++k)
        m_view->SetMarkedWithKey(k, m_session.Marked(k), m_session.KeyShown() && key[k - 1]);
}

void TNaukaForm::ToggleAnswer(int answer)
{
    if (m_session.HasQuestion())
        SetOdp(answer, !m_session.Marked(answer));
}

void TNaukaForm::ShowVerdict(LearnVerdict verdict, bool keep)
{
    if (verdict == LearnVerdict::None)
        return;
    // Every judged answer joins the learner's history once, with the place in the set. A
    // refused store is counted by the store's table; the learner still gets the verdict.
    if (keep)
        ZapiszOdpowiedz(verdict == LearnVerdict::Right);
    ShowMessageWindow(QStringLiteral("Nauka"),
                      verdict == LearnVerdict::Right ? QStringLiteral("Odpowiedź prawidłowa.")
                                                     : QStringLiteral("Błędna odpowiedź."),
                      MessageButtons::Ok);
    // After a wrong answer the right ones stand beside the learner's.
    PaintAnswers();
}

bool TNaukaForm::JudgeBeforeMove()
{
    const LearnVerdict verdict = m_session.JudgeMove(CurrentQuestion());
    ShowVerdict(verdict);
    return verdict != LearnVerdict::Wrong;
}

TQuestion TNaukaForm::CurrentQuestion() const
{
    return m_bank.GetQuestion(m_session.CurrentKey());
}

void TNaukaForm::PoprawnaButtonClick()
{
    if (!m_session.HasQuestion())
        return;
    m_session.Reveal(CurrentQuestion());
    PaintAnswers();
}

void TNaukaForm::SprawdzButtonClick()
{
    if (!m_session.HasQuestion())
        return;
    // "Sprawdź" again on marks judged already shows their verdict without keeping it twice.
    const bool judgedBefore = m_session.VerdictShown();
    ShowVerdict(m_session.Judge(CurrentQuestion()), !judgedBefore);
}

// A wrong verdict keeps the question on display with the right answers beside the marks;
// the next press moves on.
void TNaukaForm::NextButtonClick()
{
    if (!m_session.HasQuestion() || !JudgeBeforeMove())
        return;
    ShowPytanie(m_session.Current() + 1);
}

void TNaukaForm::FirstButtonClick()
{
    if (!m_session.HasQuestion() || !JudgeBeforeMove())
        return;
    ShowPytanie(m_session.Current() - 1);
}

void TNaukaForm::StartButtonClick()
{
    ShowPytanie(1);
}

void TNaukaForm::PodpowiedzButtonClick()
{
    if (!m_session.HasQuestion())
        return;
    TPodpowiedzForm window(GetStation());
    window.SetQuestionKey(m_session.CurrentKey());
    window.SetHintMap(m_hintMap);
    window.ShowPodp();
    // The screen, and with it the map, stays until this handler has returned, even when
    // it closes while the window is open.
    ScreenRelease::ExecModal(window, this);
}

bool TNaukaForm::ZapiszPostep()
{
    Station &station = GetStation();
    // A set of the learner's own has no place to keep.
    if (station.State().learnSetName.isEmpty())
        return true;
    return station.DB().SaveLearnPosition(station.UserId(), station.State().learnSetName, m_session.Current());
}

bool TNaukaForm::ZapiszOdpowiedz(bool right)
{
    Station &station = GetStation();
    QString marks;
    for (int k = 1; k <= 3; ++k) {
        if (m_session.Marked(k))
            marks += QString::number(k);
    }
    const std::optional<AnswerRecord> answer =
        AnswerHistory::Learning(station.UserId(), m_session.CurrentKey(), marks, right, station.Clock().Now());
    if (!answer)
        return ZapiszPostep();
    if (station.State().learnSetName.isEmpty())
        return AnswerLog::Record(station.DB().Connection(), {*answer}) == StoreStatus::Done;
    return station.DB().SaveLearnPosition(station.UserId(), station.State().learnSetName, m_session.Current(),
                                          {*answer});
}

void TNaukaForm::BackButtonClick()
{
    // A refused change ends the action here, and the screen stays.
    if (!ZapiszPostep())
        return;
    if (auto *sections = SwitchTo<TNaukaDzialMenuForm>(ScreenId::SectionMenu))
        sections->SetForm();
}

void TNaukaForm::EgzaminButtonClick()
{
    if (!ZapiszPostep())
        return;
    GetStation().State().category = Category::B();
    SwitchTo(ScreenId::ExamStart);
}

void TNaukaForm::ZakonczProgramButtonClick()
{
    // The program ends whether or not the store took the place.
    ZapiszPostep();
    EndProgram();
}

void TNaukaForm::KlawiaturaLabelClick()
{
    TKlawiaturaEgzaminacyjnaForm window(KeyLegend::Of(this));
    ScreenRelease::ExecModal(window, this);
}

void TNaukaForm::ReklamaLabelClick()
{
    TReklamaForm window(GetStation());
    ScreenRelease::ExecModal(window, this);
}
