#include "TEgzaminForm.h"

#include "ControlTable.h"
#include "FlatButton.h"
#include "Fonts.h"
#include "FramedLabel.h"
#include "QuestionView.h"
#include "ReportPrinter.h"
#include "ScreenHost.h"
#include "ScreenRelease.h"
#include "ShowMessageWindow.h"
#include "SoundPlayer.h"
#include "Station.h"
#include "TKlawiaturaEgzaminacyjnaForm.h"

#include <Category.h>
#include <Clock.h>
#include <DataFiles.h>
#include <DataFolder.h>
#include <Database.h>
#include <ExamEnd.h>
#include <ExamRules.h>
#include <ExamSets.h>

#include <QApplication>
#include <QLabel>

#include <algorithm>

namespace {

constexpr QRgb ClockBackground = qRgb(234, 233, 254);
constexpr QRgb Red = qRgb(255, 0, 0);
// The frame of the question shown in the review after the end, around its red or white.
constexpr QRgb ReviewFrame = qRgb(0, 0, 128);
constexpr int ReviewFrameWidth = 3;

struct GridLook
{
    QRgb border;
    QRgb background;
    bool bold;
};

GridLook LookOf(GridState state)
{
    constexpr QRgb Violet = qRgb(134, 128, 249);
    switch (state) {
    case GridState::Current:
        return {Red, qRgb(255, 255, 62), true};
    case GridState::Answered:
        return {Violet, qRgb(210, 208, 253), false};
    case GridState::Wrong:
        return {Violet, Red, true};
    case GridState::Right:
        return {Violet, qRgb(255, 255, 255), false};
    case GridState::Untouched:
        break;
    }
    return {Violet, qRgb(234, 233, 254), true};
}

} // namespace

TEgzaminForm::TEgzaminForm(QWidget *parent, Station &station)
    : THeaderClassForm(parent, station)
    , m_bank(station.Bank(station.Language()))
    , m_session(m_bank)
{
    setObjectName(QStringLiteral("TEgzaminForm"));
    SetClientSize(ClientWidth, ClientHeight, QStringLiteral("exam-frame"));
    CaptionPanel()->setText(QStringLiteral("Egzamin - kategoria B"));
    CaptionPanel()->setGeometry(400, 20, 328, 32);

    m_view = new QuestionView(this, 764, QStringLiteral("Egzamin"));
    connect(m_view, &QuestionView::answerClicked, this, &TEgzaminForm::AnswerClick);

    const ControlTable table(this);
    m_czasLabel = table.Label({QStringLiteral("CzasLabel"),
                               {405, 57, 138, 20},
                               Fonts::ArialNarrow(15),
                               QStringLiteral("Czas do końca egzaminu")},
                              Qt::AlignLeft | Qt::AlignVCenter, false);
    m_czas =
        table.Framed({QStringLiteral("_czas"), {552, 56, 125, 23}, Fonts::BankGothicLt(15), ExamClock::InitialText()});
    m_czas->SetBackground(QColor(ClockBackground));

    QFont underlined = Fonts::Tahoma(11);
    underlined.setUnderline(true);
    m_reklamaLabel = table.Framed(
        {QStringLiteral("ReklamaLabel"), {686, 56, 89, 23}, underlined, QStringLiteral("Opis klawiatury")});
    m_reklamaLabel->SetClickable(true);
    connect(m_reklamaLabel, &FramedLabel::clicked, this, &TEgzaminForm::ReklamaLabelClick);
    connect(m_reklamaLabel, &FramedLabel::entered, this, &TEgzaminForm::ReklamaLabelMouseEnter);
    connect(m_reklamaLabel, &FramedLabel::left, this, &TEgzaminForm::ReklamaLabelMouseLeave);

    for (int n = 1; n <= ExamRules::GridPlaces; ++n) {
        FramedLabel *button = table.Framed({QStringLiteral("b%1").arg(n),
                                            {404 + 31 * ((n - 1) % 12), 86 + 27 * ((n - 1) / 12), 30, 25},
                                            Fonts::Tahoma(12, true),
                                            QString::number(n)});
        button->SetClickable(true);
        button->hide();
        connect(button, &FramedLabel::clicked, this, [this, n] { B_Click(n); });
        connect(button, &FramedLabel::entered, this, [this, n] { B_MouseEnter(n); });
        connect(button, &FramedLabel::left, this, [this, n] { B_MouseLeave(n); });
        m_grid[n - 1] = button;
        PaintGridButton(n);
    }

    const QFont buttonFont = Fonts::Arial(13, true);
    m_prevButton =
        table.Button({QStringLiteral("PrevButton"), {402, 180, 95, 32}, buttonFont, QStringLiteral("Wstecz")});
    m_info =
        table.Framed({QStringLiteral("_info"), {504, 180, 52, 32}, Fonts::BankGothicLt(15), QStringLiteral("999")});
    m_nextButton =
        table.Button({QStringLiteral("NextButton"), {563, 180, 95, 32}, buttonFont, QStringLiteral("Dalej")});
    m_poprawnaButton =
        table.Button({QStringLiteral("PoprawnaButton"), {688, 180, 89, 32}, buttonFont, QStringLiteral("Poprawna")});
    m_poprawnaButton->hide();

    BackButton()->setText(QStringLiteral("Zakończ egzamin"));
    BackButton()->setGeometry(402, 263, 175, 32);
    m_nowyEgzaminButton = table.Button(
        {QStringLiteral("NowyEgzaminButton"), {402, 263, 114, 32}, buttonFont, QStringLiteral("Nowy egzamin")});
    m_naukaButton =
        table.Button({QStringLiteral("NaukaButton"), {523, 263, 111, 32}, buttonFont, QStringLiteral("Nauka")});
    m_zakonczProgramButton = table.Button(
        {QStringLiteral("ZakonczProgramButton"), {642, 263, 134, 32}, buttonFont, QStringLiteral("Zakończ program")});
    for (FlatButton *later : {m_nowyEgzaminButton, m_naukaButton, m_zakonczProgramButton})
        later->hide();

    // Shown after the end, in the free band above the buttons of the finished screen.
    m_wynikLabel = table.Label({QStringLiteral("WynikLabel"), {402, 214, 375, 32}, Fonts::ArialNarrow(13, true), {}},
                               Qt::AlignLeft | Qt::AlignTop);
    m_wynikLabel->hide();
    m_kluczLabel = table.Label({QStringLiteral("KluczLabel"),
                                {402, 246, 375, 16},
                                Fonts::ArialNarrow(12),
                                QStringLiteral("Poprawne: ciemnozielone litery z \"+\". Twoje: jasnozielone pola.")},
                               Qt::AlignLeft | Qt::AlignTop, false);
    m_kluczLabel->hide();

    connect(m_prevButton, &QPushButton::clicked, this, &TEgzaminForm::PrevButtonClick);
    connect(m_nextButton, &QPushButton::clicked, this, &TEgzaminForm::NextButtonClick);
    connect(m_poprawnaButton, &QPushButton::clicked, this, &TEgzaminForm::PoprawnaButtonClick);
    connect(m_nowyEgzaminButton, &QPushButton::clicked, this, &TEgzaminForm::NowyEgzaminButtonClick);
    connect(m_naukaButton, &QPushButton::clicked, this, &TEgzaminForm::NaukaButtonClick);
    connect(m_zakonczProgramButton, &QPushButton::clicked, this, &TEgzaminForm::ZakonczProgramButtonClick);

    m_timer.setInterval(TimerIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TEgzaminForm::TimerTimer);
}

TEgzaminForm::~TEgzaminForm() = default;

TEgzaminForm *TEgzaminForm::RozpocznijEgzamin(THeaderClassForm &from)
{
    auto *exam = from.SwitchTo<TEgzaminForm>(ScreenId::Exam);
    if (!exam)
        return nullptr;
    const Station &station = exam->GetStation();
    const QString &programFolder = station.ProgramFolder();
    const QString code = station.Category().Code();
    const TExamSettings settings = ExamRules::Fit(CzytajUstawienia(programFolder, code));
    exam->SetSettings(settings.TimeLimitSeconds, settings.QuestionCount);
    const TDrawnSet drawn = LosujZestaw(programFolder, code, station.Random());
    exam->SetSetNumber(drawn.SetNumber);
    exam->LoadZestaw(drawn.FileName, 1);
    exam->StartEgzamin();
    return exam;
}

void TEgzaminForm::SetSettings(int timeLimitSeconds, int questionCount)
{
    const TExamSettings fitted = ExamRules::Fit({timeLimitSeconds, questionCount});
    m_clock.SetLimit(fitted.TimeLimitSeconds);
    m_session.SetQuestionCount(fitted.QuestionCount);
}

void TEgzaminForm::LoadZestaw(const QString &fileName, int first)
{
    const std::optional<QByteArray> text =
        DataFiles::Read(GetStation().Data().ExamSetFile(fileName), DataFiles::Kind::Set);
    if (!text)
        return;
    m_session.LoadSet(DataFiles::SplitLines(*text));
    ShowPytanie(first);
}

void TEgzaminForm::StartEgzamin()
{
    m_clock.Start(GetStation().Clock().Now());
    m_timer.start();
    for (int n = 1; n <= m_session.QuestionCount(); ++n)
        m_grid[n - 1]->show();
}

void TEgzaminForm::ShowPytanie(int n)
{
    const int left = m_session.Current();
    if (!m_session.MoveTo(n))
        return;
    PaintGridButton(left);
    PaintGridButton(n);

    const TQuestion question = m_session.Question(n);
    m_view->ShowTexts(question);
    // The number, the buttons and the marks are in place before the picture, whose failure
    // is reported in a message window over the screen.
    m_info->setText(QString::number(n));
    m_prevButton->setEnabled(m_session.CanGoBack());
    m_nextButton->setEnabled(m_session.CanGoForward());
    PaintAnswers();
    m_view->ShowPicture(GetStation().Archive(), question.Img);
}

void TEgzaminForm::SetOdp(int k, bool marked)
{
    if (m_session.Current() == 0 || k < 1 || k > 3)
        return;
    // After the end the session keeps the marks as judged; the view shows what it keeps.
    m_session.SetMark(k, marked);
    PaintAnswers();
}

void TEgzaminForm::PaintAnswers()
{
    const int current = m_session.Current();
    const std::array<bool, 3> key = m_session.Key(current);
    for (int k = 1; k <= 3; ++k)
        m_view->SetMarkedWithKey(k, m_session.Mark(current, k), m_session.KeyShown() && key[k - 1]);
    m_kluczLabel->setVisible(m_session.KeyShown());
}

void TEgzaminForm::AnswerClick(int k)
{
    if (!m_session.ToggleMark(k))
        return;
    const int current = m_session.Current();
    m_view->SetMarked(k, m_session.Mark(current, k));
    // Answered shows in normal type at once; the colours stay those of the current question.
    if (m_session.Phase() == ExamPhase::Running)
        m_grid[current - 1]->SetBold(false);
}

void TEgzaminForm::SetStan(int n, GridState state)
{
    m_session.SetState(n, state);
    PaintGridButton(n);
}

GridState TEgzaminForm::GetStan(int n) const
{
    return m_session.State(n);
}

bool TEgzaminForm::CzyPoprawna(int n) const
{
    return m_session.CzyPoprawna(n);
}

FramedLabel *TEgzaminForm::GridButton(int n) const
{
    return n >= 1 && n <= ExamRules::GridPlaces ? m_grid[n - 1] : nullptr;
}

void TEgzaminForm::PaintGridButton(int n)
{
    FramedLabel *button = GridButton(n);
    if (!button)
        return;
    const GridLook look = LookOf(m_session.State(n));
    // In the review the question shown keeps its verdict's colour inside a frame.
    const bool framed = m_session.Phase() == ExamPhase::Finished && n == m_session.Current();
    button->SetBorderColour(QColor(framed ? ReviewFrame : look.border));
    button->SetBorderWidth(framed ? ReviewFrameWidth : 1);
    button->SetBackground(QColor(look.background));
    button->SetBold(look.bold || framed);
}

void TEgzaminForm::B_Click(int n)
{
    ShowPytanie(n);
}

void TEgzaminForm::B_MouseEnter(int n)
{
    if (FramedLabel *button = GridButton(n))
        button->SetBorderColour(QColor(Red));
}

void TEgzaminForm::B_MouseLeave(int n)
{
    SetStan(n, GetStan(n));
}

void TEgzaminForm::PrevButtonClick()
{
    if (m_session.Current() >= 2)
        ShowPytanie(m_session.Current() - 1);
}

void TEgzaminForm::NextButtonClick()
{
    if (m_session.Current() + 1 <= m_session.QuestionCount())
        ShowPytanie(m_session.Current() + 1);
}

void TEgzaminForm::PoprawnaButtonClick()
{
    // The key beside the learner's marks, and pressed again the marks alone; the marks and
    // the grid stay as judged.
    if (m_session.ToggleKey())
        PaintAnswers();
}

void TEgzaminForm::BackButtonClick()
{
    if (m_session.Phase() == ExamPhase::Finished) {
        SwitchTo(ScreenId::MainMenu);
        return;
    }
    ++m_modalDepth;
    const ModalResult answer = ShowMessageWindow(
        QStringLiteral("Egzamin"), QStringLiteral("Czy na pewno chcesz zakończyć egzamin?"), MessageButtons::YesNo);
    --m_modalDepth;
    if (answer == ModalResult::Yes)
        SprawdzWyniki();
}

void TEgzaminForm::NowyEgzaminButtonClick()
{
    RozpocznijEgzamin(*this);
}

void TEgzaminForm::NaukaButtonClick()
{
    SwitchTo(ScreenId::LearnMenu);
}

void TEgzaminForm::ZakonczProgramButtonClick()
{
    if (ShowMessageWindow(QStringLiteral("Egzamin"), QStringLiteral("Czy na pewno chcesz zakończyć program?"),
                          MessageButtons::YesNo)
        == ModalResult::Yes)
        EndProgram();
}

void TEgzaminForm::ReklamaLabelClick()
{
    ++m_modalDepth;
    // The keys as they act now: during the exam or after its end.
    TKlawiaturaEgzaminacyjnaForm window(KeyLegend::Of(this));
    ScreenRelease::ExecModal(window, this);
    --m_modalDepth;
}

void TEgzaminForm::ReklamaLabelMouseEnter()
{
    m_reklamaLabel->SetBackground(QColor(ClockBackground));
}

void TEgzaminForm::ReklamaLabelMouseLeave()
{
    m_reklamaLabel->SetBackground(Qt::white);
}

void TEgzaminForm::TimerTimer()
{
    const ExamClock::Reading reading = m_clock.Read(GetStation().Clock().Now());
    m_czas->setText(reading.text);
    if (reading.red)
        m_czas->SetBackground(QColor(Red));
    if (reading.timeUp && !IsModal()) {
        m_timer.stop();
        SprawdzWyniki();
    }
}

namespace {

// The exam screen as the end of an exam sees it: the preview shown with no screen current,
// the program's message windows, and the wait shown while the database is asked.
class EndOnScreen : public ExamEndScreen
{
public:
    EndOnScreen(TEgzaminForm &screen, QLabel &waitLabel)
        : m_screen(screen)
        , m_waitLabel(waitLabel)
    {}

    void Print(const QString &sheet) override
    {
        ReportPrinter *printer = m_screen.GetStation().Printer();
        if (!printer)
            return;
        // No key or keypad byte reaches the screen behind the preview.
        ScreenHost *host = ScreenHost::Instance();
        if (host)
            host->SetCurrentScreen(nullptr);
        printer->Print(sheet.toUtf8());
        if (host)
            host->SetCurrentScreen(&m_screen);
    }

    void Tell(const QString &caption, const QString &message) override
    {
        ShowMessageWindow(caption, message, MessageButtons::Ok);
    }

    void Waiting(bool waiting) override
    {
        // The database is asked on this thread: what the screen shows must be painted now.
        if (waiting) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            m_waitLabel.repaint();
        } else {
            QApplication::restoreOverrideCursor();
        }
    }

private:
    TEgzaminForm &m_screen;
    QLabel &m_waitLabel;
};

} // namespace

void TEgzaminForm::SprawdzWyniki()
{
    // Once per exam: the phase it enters is never left.
    if (m_session.Phase() == ExamPhase::Finished)
        return;
    m_timer.stop();
    m_czas->clear();
    m_czas->hide();
    m_czasLabel->setText(QStringLiteral("Sprawdzanie wyników egzaminu"));
    // The longer text takes the place of the hidden clock.
    m_czasLabel->resize(std::max(m_czasLabel->width(), m_czasLabel->sizeHint().width()), m_czasLabel->height());

    Station &station = GetStation();
    ExamOutcome outcome;
    outcome.userId = station.UserId();
    outcome.category = station.Category();
    outcome.setNumber = m_setNumber;
    EndOnScreen screen(*this, *m_czasLabel);
    ExamEnd end(station.DB(), {station.ProgramFolder(), station.Settings().exportFolder}, station.Clock(),
                station.Random(), screen);
    end.RecordSet(outcome);

    const int wrong = m_session.Finish();
    for (int n = 1; n <= m_session.QuestionCount(); ++n)
        PaintGridButton(n);
    m_poprawnaButton->show();

    if (SoundPlayer *player = station.Sound()) {
        const DataFolder data = station.Data();
        player->Play(ExamRules::Passed(wrong) ? data.PassedSound() : data.FailedSound());
    }

    for (int n = 1; n <= m_session.QuestionCount(); ++n) {
        outcome.questionNumbers.append(m_session.SetLine(n));
        outcome.right.push_back(m_session.CzyPoprawna(n));
    }
    outcome.finishedAt = station.Clock().Now();
    KeepResultSheet(end, outcome);

    m_wynikLabel->setText(
        QStringLiteral("Liczba odpowiedzi błędnych: %1. %2").arg(wrong).arg(ExamRules::Verdict(wrong)));
    m_wynikLabel->show();
    ShowMessageWindow(QStringLiteral("Egzamin"), ExamEnd::FinalMessage(wrong), MessageButtons::Ok);
    ShowFinishedButtons();
    ShowPytanie(1);
}

// Kept, then printed: decided by the exam core; the screen lends its windows.
void TEgzaminForm::KeepResultSheet(ExamEnd &end, const ExamOutcome &outcome)
{
    const ExamEndReport report = end.KeepResult(outcome);
    Q_ASSERT(!report.sheet.isEmpty());
}

void TEgzaminForm::ShowFinishedButtons()
{
    BackButton()->hide();
    for (FlatButton *later : {m_nowyEgzaminButton, m_naukaButton, m_zakonczProgramButton})
        later->show();
}
