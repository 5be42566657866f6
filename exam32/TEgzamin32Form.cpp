#include "TEgzamin32Form.h"

#include "Exam32MediaView.h"
#include "TEgzamin32WynikForm.h"

#include "ControlTable.h"
#include "FilmView.h"
#include "FlatButton.h"
#include "Fonts.h"
#include "FramedLabel.h"
#include "QuestionView.h"
#include "ReportPrinter.h"
#include "ScreenHost.h"
#include "ShowMessageWindow.h"
#include "Station.h"

#include <Clock.h>
#include <Exam32ExamEnd.h>
#include <Exam32Language.h>
#include <Exam32Outcome.h>

#include <QApplication>
#include <QLabel>

namespace {

constexpr QRgb TimeBackground = qRgb(234, 233, 254);

// Whole seconds left, rounded up: a phase shows 1 until its very end.
qint64 Seconds(qint64 ms)
{
    return (ms + 999) / 1000;
}

QString MinutesSeconds(qint64 ms)
{
    const qint64 seconds = Seconds(ms);
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString PhaseText(Exam32Phase phase, bool basic)
{
    switch (phase) {
    case Exam32Phase::Reading:
        return QStringLiteral("Czas na zapoznanie się z pytaniem");
    case Exam32Phase::Film:
        return QStringLiteral("Film");
    case Exam32Phase::Answering:
        return basic ? QStringLiteral("Czas na udzielenie odpowiedzi")
                     : QStringLiteral("Czas na zapoznanie się z pytaniem i udzielenie odpowiedzi");
    case Exam32Phase::Finished:
        break;
    }
    return QStringLiteral("Koniec egzaminu");
}

} // namespace

TEgzamin32Form::TEgzamin32Form(QWidget *parent, Station &station)
    : THeaderClassForm(parent, station)
{
    setObjectName(QStringLiteral("TEgzamin32Form"));
    SetClientSize(ClientWidth, ClientHeight, QStringLiteral("frame"));
    CaptionPanel()->setText(QStringLiteral("Egzamin państwowy"));
    CaptionPanel()->setGeometry(84, 30, 560, 40);

    m_media = new Exam32MediaView(station.ProgramFolder(), this);
    m_media->setGeometry(QRect(QPoint(20, 104), MediaSize));

    const ControlTable table(this);
    m_place = table.Label({QStringLiteral("_miejsce"), {676, 104, 244, 28}, Fonts::Arial(18, true), QString()},
                          Qt::AlignLeft | Qt::AlignVCenter, false);
    m_number = table.Label({QStringLiteral("_numer"), {676, 132, 244, 18}, Fonts::Tahoma(11), QString()},
                           Qt::AlignLeft | Qt::AlignVCenter, false);
    m_kind = table.Framed({QStringLiteral("_rodzaj"), {676, 156, 244, 28}, Fonts::Arial(15, true), QString()});
    m_kind->SetBackground(QColor(TimeBackground));
    m_points = table.Label({QStringLiteral("_punkty"), {676, 190, 244, 22}, Fonts::ArialNarrow(15), QString()},
                           Qt::AlignLeft | Qt::AlignVCenter, false);
    m_phase = table.Label({QStringLiteral("_etap"), {676, 222, 244, 40}, Fonts::ArialNarrow(15), QString()});
    m_phaseTime = table.Framed({QStringLiteral("_czasEtapu"), {676, 266, 244, 44}, Fonts::BankGothicLt(30), QString()});
    m_phaseTime->SetBackground(QColor(TimeBackground));
    m_examTimeLabel = table.Label({QStringLiteral("CzasLabel"),
                                   {676, 322, 244, 20},
                                   Fonts::ArialNarrow(15),
                                   QStringLiteral("Czas do końca egzaminu")},
                                  Qt::AlignLeft | Qt::AlignVCenter, false);
    m_examTime = table.Framed({QStringLiteral("_czas"), {676, 344, 244, 30}, Fonts::BankGothicLt(20), QString()});
    m_examTime->SetBackground(QColor(TimeBackground));
    m_startButton =
        table.Button({QStringLiteral("StartButton"), {676, 400, 244, 49}, Fonts::Arial(24), QStringLiteral("START")});
    connect(m_startButton, &QPushButton::clicked, this, &TEgzamin32Form::StartClick);

    m_question = table.Framed({QStringLiteral("_pytanie"), {20, 472, 900, 54}, Fonts::Arial(15), QString()},
                              Qt::AlignLeft | Qt::AlignVCenter);
    m_question->setWordWrap(true);
    m_question->setTextFormat(Qt::PlainText);
    m_question->setIndent(8);
    m_question->SetBackground(QColor(QuestionView::QuestionBackground));

    m_tak = table.Framed({QStringLiteral("_tak"), {20, 534, 180, 40}, Fonts::Arial(20, true), QStringLiteral("TAK")});
    m_nie = table.Framed({QStringLiteral("_nie"), {212, 534, 180, 40}, Fonts::Arial(20, true), QStringLiteral("NIE")});
    connect(m_tak, &FramedLabel::clicked, this, &TEgzamin32Form::TakClick);
    connect(m_nie, &FramedLabel::clicked, this, &TEgzamin32Form::NieClick);
    const std::array<void (TEgzamin32Form::*)(), 3> letterClicks{&TEgzamin32Form::AClick, &TEgzamin32Form::BClick,
                                                                 &TEgzamin32Form::CClick};
    for (int k = 0; k < 3; ++k) {
        const QString letter(QChar(u'A' + k));
        const int top = 532 + 25 * k;
        m_letters[k] =
            table.Framed({QStringLiteral("_litera_") + letter, {20, top, 28, 23}, Fonts::Arial(14, true), letter});
        m_answers[k] = table.Framed({QStringLiteral("_odp_") + letter, {52, top, 868, 23}, Fonts::Arial(14), QString()},
                                    Qt::AlignLeft | Qt::AlignVCenter);
        m_answers[k]->setTextFormat(Qt::PlainText);
        m_answers[k]->setIndent(6);
        for (FramedLabel *part : {m_letters[k], m_answers[k]})
            connect(part, &FramedLabel::clicked, this, letterClicks[std::size_t(k)]);
    }
    for (FramedLabel *answer :
         {m_tak, m_nie, m_letters[0], m_letters[1], m_letters[2], m_answers[0], m_answers[1], m_answers[2]})
        answer->SetClickable(true);

    m_nextButton = table.Button({QStringLiteral("NextButton"),
                                 {700, 630, 220, 40},
                                 Fonts::Arial(15, true),
                                 QStringLiteral("Następne pytanie")});
    connect(m_nextButton, &QPushButton::clicked, this, &TEgzamin32Form::NextClick);
    BackButton()->setText(QStringLiteral("Zakończ egzamin"));
    BackButton()->setFont(Fonts::Arial(15, true));
    BackButton()->setGeometry(20, 630, 200, 40);
    // Keys reach the screen through the key router; no button holds the focus, so that a
    // stray Enter or Space never presses one that ends the exam.
    for (QPushButton *button : {static_cast<QPushButton *>(BackButton()), static_cast<QPushButton *>(m_nextButton),
                                static_cast<QPushButton *>(m_startButton)})
        button->setFocusPolicy(Qt::NoFocus);

    connect(&m_media->Film(), &FilmView::Finished, this, &TEgzamin32Form::OnFilmFinished);
    m_timer.setInterval(TimerIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TEgzamin32Form::TimerTimer);
}

TEgzamin32Form::~TEgzamin32Form() = default;

FramedLabel *TEgzamin32Form::AnswerButton(QChar answer) const
{
    switch (answer.unicode()) {
    case u'T':
        return m_tak;
    case u'N':
        return m_nie;
    case u'A':
    case u'B':
    case u'C':
        return m_answers[std::size_t(answer.unicode() - u'A')];
    default:
        return nullptr;
    }
}

void TEgzamin32Form::StartExam(std::shared_ptr<const Exam32Bank> bank, std::vector<Exam32DrawnQuestion> questions,
                               const QString &language, Exam32Timing timing)
{
    m_bank = std::move(bank);
    m_language = language;
    m_session = std::make_unique<Exam32Session>(std::move(questions), GetStation().Clock(), timing);
    m_session->Start();
    m_timer.start();
    Sync();
}

void TEgzamin32Form::Answer(QChar answer)
{
    if (m_session && m_session->Answer(answer))
        PaintAnswer();
    Sync();
}

void TEgzamin32Form::StartClick()
{
    if (!m_session)
        return;
    m_session->PressStart();
    Sync();
}

void TEgzamin32Form::NextClick()
{
    if (!m_session)
        return;
    m_session->Next();
    Sync();
}

void TEgzamin32Form::BackButtonClick()
{
    if (!m_session || m_finished)
        return;
    ++m_modalDepth;
    const ModalResult answer = ShowMessageWindow(
        QStringLiteral("Egzamin"), QStringLiteral("Czy na pewno chcesz zakończyć egzamin?"), MessageButtons::YesNo);
    --m_modalDepth;
    // The session's clock ran on under the question: a phase whose time ran out meanwhile
    // moves on now (Update, also inside End).
    if (answer == ModalResult::Yes)
        m_session->End();
    else
        m_session->Update();
    Sync();
}

void TEgzamin32Form::TimerTimer()
{
    if (!m_session || m_finished)
        return;
    // Under the end question the times run on, but the question stays until it is answered.
    if (IsModal()) {
        PaintTimes();
        return;
    }
    m_session->Update();
    Sync();
}

void TEgzamin32Form::OnFilmFinished()
{
    if (!m_session || m_finished || !m_filmStarted)
        return;
    m_session->FilmEnded();
    Sync();
}

void TEgzamin32Form::Sync()
{
    if (!m_session || m_finished)
        return;
    if (m_session->IsFinished()) {
        Finish();
        return;
    }
    if (m_session->CurrentIndex() != m_shownIndex)
        ShowQuestion();
    if (m_session->FilmPlaying() && !m_filmStarted) {
        m_filmStarted = true;
        FilmView &film = m_media->Film();
        film.Play();
        // A film that cannot play ends its phase at once: the question goes on as a picture
        // question.
        if (film.Failed())
            m_session->FilmEnded();
    }
    const Exam32Phase phase = m_session->Phase();
    const bool basic = m_session->Current().question.IsBasic();
    m_phase->setText(PhaseText(phase, basic));
    m_startButton->setVisible(phase == Exam32Phase::Reading);
    PaintTimes();
    PaintAnswer();
}

void TEgzamin32Form::ShowQuestion()
{
    const int index = m_session->CurrentIndex();
    const std::vector<Exam32DrawnQuestion> &questions = m_session->Questions();
    const Exam32DrawnQuestion &drawn = questions[std::size_t(index)];
    const Exam32Question &question = drawn.question;
    m_shownIndex = index;
    m_filmStarted = false;

    m_place->setText(QStringLiteral("Pytanie %1 z %2").arg(index + 1).arg(questions.size()));
    m_number->setText(QStringLiteral("nr %1").arg(question.number));
    m_kind->setText(question.IsBasic() ? QStringLiteral("PODSTAWOWY") : QStringLiteral("SPECJALISTYCZNY"));
    m_points->setText(QStringLiteral("Wartość pytania: %1 pkt").arg(drawn.points));

    const Exam32Texts texts = Exam32Texts::Of(question, m_language);
    m_question->setText(texts.text);
    const bool basic = question.IsBasic();
    m_tak->setVisible(basic);
    m_nie->setVisible(basic);
    const std::array<QString, 3> answers{texts.a, texts.b, texts.c};
    for (std::size_t k = 0; k < 3; ++k) {
        m_letters[k]->setVisible(!basic);
        m_answers[k]->setVisible(!basic);
        m_answers[k]->setText(answers[k]);
    }

    m_media->Show(m_bank ? m_bank->MediaPath(question) : QString(), question.HasFilm());
    // The next question's picture is decoded while this one is read, so that moving on
    // only swaps it in.
    if (m_bank && std::size_t(index + 1) < questions.size()) {
        const Exam32Question &next = questions[std::size_t(index + 1)].question;
        if (next.HasPicture())
            QTimer::singleShot(0, this, [this, path = m_bank->MediaPath(next)] { m_media->Preload(path); });
    }
}

void TEgzamin32Form::PaintTimes()
{
    const Exam32Phase phase = m_session->Phase();
    m_phaseTime->setText(phase == Exam32Phase::Film ? QStringLiteral("—")
                                                    : QString::number(Seconds(m_session->PhaseMsLeft())));
    m_examTime->setText(MinutesSeconds(m_session->ExamMsLeft()));
}

void TEgzamin32Form::PaintAnswer()
{
    const QChar given = m_session->IsFinished() ? QChar() : m_session->GivenAnswer(m_session->CurrentIndex());
    const bool open = m_session->CanAnswer();
    for (const QChar answer : {u'T', u'N', u'A', u'B', u'C'}) {
        const bool marked = answer == given;
        const QColor colour(marked ? QuestionView::MarkedColour : QuestionView::UnmarkedColour);
        AnswerButton(answer)->SetBackground(colour);
        AnswerButton(answer)->SetBold(marked);
        AnswerButton(answer)->setEnabled(open);
        if (answer == u'A' || answer == u'B' || answer == u'C') {
            m_letters[std::size_t(answer.unicode() - u'A')]->SetBackground(colour);
            m_letters[std::size_t(answer.unicode() - u'A')]->setEnabled(open);
        }
    }
}

void TEgzamin32Form::Finish()
{
    m_finished = true;
    m_timer.stop();
    m_media->Film().Stop();
    const Exam32Outcome outcome = Exam32Outcome::Of(*m_session);
    KeepResult(outcome);
    const std::shared_ptr<const Exam32Bank> bank = m_bank;
    const std::vector<Exam32DrawnQuestion> questions = m_session->Questions();
    const QString language = m_language;
    if (auto *result = SwitchTo<TEgzamin32WynikForm>(ScreenId::Exam32Result))
        result->ShowResult(outcome, questions, bank, language);
}

namespace {

// The exam screen as the end of an exam sees it: the preview shown with no screen current,
// the program's message windows, and the wait shown while the database is asked.
class EndOnScreen : public Exam32EndScreen
{
public:
    EndOnScreen(TEgzamin32Form &screen, QLabel &waitLabel)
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
    TEgzamin32Form &m_screen;
    QLabel &m_waitLabel;
};

} // namespace

// The one place the result of this form is kept: stored under the organised exam, or
// exported with "Kopia" as the fall-back, then printed when the room's wydruk is "yes"; the
// answers join the learner's history.
void TEgzamin32Form::KeepResult(const Exam32Outcome &outcome)
{
    Station &station = GetStation();
    EndOnScreen screen(*this, *m_phase);
    Exam32ExamEnd end(station.DB(), {station.ProgramFolder(), station.Settings().exportFolder}, station.Clock(),
                      station.Random(), screen);
    end.Keep(outcome, station.UserId());
}
