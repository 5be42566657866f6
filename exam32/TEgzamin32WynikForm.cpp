#include "TEgzamin32WynikForm.h"

#include "Exam32MediaView.h"

#include "ControlTable.h"
#include "FilmView.h"
#include "FlatButton.h"
#include "Fonts.h"
#include "FramedLabel.h"
#include "QuestionView.h"
#include "Station.h"

#include <Exam32Language.h>
#include <Exam32Rules.h>

#include <QLabel>
#include <QTextEdit>

namespace {

constexpr QRgb Right = QuestionView::MarkedColour;
constexpr QRgb Wrong = qRgb(255, 128, 128);
constexpr QRgb Unanswered = qRgb(216, 216, 216);
constexpr QRgb Passed = qRgb(177, 251, 104);
constexpr QRgb Failed = qRgb(255, 96, 96);

QString AnswerName(QChar answer)
{
    if (answer.isNull())
        return QStringLiteral("brak odpowiedzi");
    if (answer == u'T')
        return QStringLiteral("TAK");
    if (answer == u'N')
        return QStringLiteral("NIE");
    return QString(answer);
}

QString MinutesSeconds(int seconds)
{
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

TEgzamin32WynikForm::TEgzamin32WynikForm(QWidget *parent, Station &station)
    : THeaderClassForm(parent, station)
{
    setObjectName(QStringLiteral("TEgzamin32WynikForm"));
    SetClientSize(ClientWidth, ClientHeight, QStringLiteral("frame"));
    CaptionPanel()->setText(QStringLiteral("Wynik egzaminu"));
    CaptionPanel()->setGeometry(84, 30, 560, 40);

    const ControlTable table(this);
    m_summary = table.Label({QStringLiteral("_wynik"), {20, 104, 640, 30}, Fonts::Arial(20, true), QString()},
                            Qt::AlignLeft | Qt::AlignVCenter, false);
    m_verdict = table.Framed({QStringLiteral("_werdykt"), {676, 104, 244, 30}, Fonts::Arial(18, true), QString()});
    m_counts = table.Label({QStringLiteral("_liczby"), {20, 136, 900, 20}, Fonts::ArialNarrow(15), QString()},
                           Qt::AlignLeft | Qt::AlignVCenter, false);
    for (int i = 0; i < int(m_boxes.size()); ++i) {
        FramedLabel *box = table.Framed({QStringLiteral("b%1").arg(i + 1),
                                         {20 + 41 * (i % 16), 162 + 28 * (i / 16), 38, 25},
                                         Fonts::Tahoma(12, true),
                                         QString::number(i + 1)});
        box->SetClickable(true);
        connect(box, &FramedLabel::clicked, this, [this, i] { ShowItem(i); });
        m_boxes[std::size_t(i)] = box;
    }
    m_media = new Exam32MediaView(station.ProgramFolder(), this);
    m_media->setGeometry(20, 224, 640, 360);
    m_details = new QTextEdit(this);
    m_details->setObjectName(QStringLiteral("_szczegoly"));
    m_details->setReadOnly(true);
    m_details->setFocusPolicy(Qt::NoFocus);
    m_details->setFont(Fonts::ArialNarrow(15));
    m_details->setGeometry(676, 162, 244, 422);

    const QFont buttonFont = Fonts::Arial(15, true);
    m_newExamButton = table.Button(
        {QStringLiteral("NowyEgzaminButton"), {196, 630, 170, 40}, buttonFont, QStringLiteral("Nowy egzamin")});
    m_replayButton =
        table.Button({QStringLiteral("ReplayButton"), {382, 630, 170, 40}, buttonFont, QStringLiteral("Odtwórz film")});
    m_prevButton =
        table.Button({QStringLiteral("PrevButton"), {600, 630, 150, 40}, buttonFont, QStringLiteral("Poprzednie")});
    m_nextButton =
        table.Button({QStringLiteral("NextButton"), {770, 630, 150, 40}, buttonFont, QStringLiteral("Następne")});
    connect(m_newExamButton, &QPushButton::clicked, this, &TEgzamin32WynikForm::NewExamClick);
    connect(m_replayButton, &QPushButton::clicked, this, &TEgzamin32WynikForm::ReplayClick);
    connect(m_prevButton, &QPushButton::clicked, this, &TEgzamin32WynikForm::PrevClick);
    connect(m_nextButton, &QPushButton::clicked, this, &TEgzamin32WynikForm::NextClick);
    BackButton()->setText(QStringLiteral("MENU"));
    BackButton()->setFont(buttonFont);
    BackButton()->setGeometry(20, 630, 160, 40);
    for (QPushButton *button : {static_cast<QPushButton *>(BackButton()), static_cast<QPushButton *>(m_newExamButton),
                                static_cast<QPushButton *>(m_replayButton), static_cast<QPushButton *>(m_prevButton),
                                static_cast<QPushButton *>(m_nextButton)})
        button->setFocusPolicy(Qt::NoFocus);
}

void TEgzamin32WynikForm::ShowResult(const Exam32Outcome &outcome, const std::vector<Exam32DrawnQuestion> &questions,
                                     std::shared_ptr<const Exam32Bank> bank, const QString &language)
{
    m_outcome = outcome;
    m_questions = questions;
    m_bank = std::move(bank);
    m_language = language;

    m_summary->setText(QStringLiteral("Wynik: %1 / %2 pkt").arg(outcome.total).arg(outcome.maxPoints));
    m_verdict->setText(outcome.passed ? QStringLiteral("Wynik pozytywny") : QStringLiteral("Wynik negatywny"));
    m_verdict->SetBackground(QColor(outcome.passed ? Passed : Failed));
    const int unanswered = int(outcome.items.size()) - outcome.Answered();
    m_counts->setText(QStringLiteral("Odpowiedzi poprawne: %1 z %2, bez odpowiedzi: %3. Do zdania potrzeba %4 pkt. "
                                     "Czas: %5 (%6).")
                          .arg(outcome.Correct())
                          .arg(outcome.items.size())
                          .arg(unanswered)
                          .arg(Exam32Rules::PassPoints)
                          .arg(MinutesSeconds(outcome.seconds))
                          .arg(Exam32Outcome::EndName(outcome.endedBy)));
    for (int i = 0; i < int(m_boxes.size()); ++i) {
        m_boxes[std::size_t(i)]->setVisible(i < int(outcome.items.size()));
        PaintBox(i);
    }
    ShowItem(0);
}

void TEgzamin32WynikForm::PaintBox(int index)
{
    if (index < 0 || index >= int(m_outcome.items.size()))
        return;
    const Exam32OutcomeItem &item = m_outcome.items[std::size_t(index)];
    FramedLabel *box = m_boxes[std::size_t(index)];
    box->SetBackground(QColor(item.given.isNull() ? Unanswered : item.correct ? Right : Wrong));
    const bool shown = index == m_shown;
    box->SetBorderColour(shown ? QColor(255, 0, 0) : QColor(FramedLabel::DefaultBorder));
    box->SetBold(shown);
}

void TEgzamin32WynikForm::ShowItem(int index)
{
    if (index < 0 || index >= int(m_outcome.items.size()) || index >= int(m_questions.size()))
        return;
    const int left = m_shown;
    m_shown = index;
    PaintBox(left);
    PaintBox(index);

    const Exam32OutcomeItem &item = m_outcome.items[std::size_t(index)];
    const Exam32Question &question = m_questions[std::size_t(index)].question;
    const Exam32Texts texts = Exam32Texts::Of(question, m_language);
    QStringList lines;
    lines << QStringLiteral("Pytanie %1 z %2 (nr %3), %4, %5 pkt")
                 .arg(index + 1)
                 .arg(m_outcome.items.size())
                 .arg(question.number)
                 .arg(question.IsBasic() ? QStringLiteral("podstawowe") : QStringLiteral("specjalistyczne"))
                 .arg(item.points);
    lines << QString() << texts.text;
    if (!question.IsBasic()) {
        lines << QString();
        lines << QStringLiteral("A) ") + texts.a << QStringLiteral("B) ") + texts.b << QStringLiteral("C) ") + texts.c;
    }
    lines << QString();
    lines << QStringLiteral("Twoja odpowiedź: ") + AnswerName(item.given);
    lines << QStringLiteral("Poprawna odpowiedź: ") + AnswerName(item.right);
    lines << QStringLiteral("Punkty: %1 / %2").arg(item.won).arg(item.points);
    if (!question.basis.trimmed().isEmpty())
        lines << QString() << QStringLiteral("Podstawa prawna: ") + question.basis.trimmed();
    m_details->setPlainText(lines.join(QLatin1Char('\n')));

    const bool film = question.HasFilm();
    m_media->Show(m_bank ? m_bank->MediaPath(question) : QString(), film);
    m_replayButton->setVisible(film);
    m_prevButton->setEnabled(index > 0);
    m_nextButton->setEnabled(index + 1 < int(m_outcome.items.size()));
}

void TEgzamin32WynikForm::PrevClick()
{
    ShowItem(m_shown - 1);
}

void TEgzamin32WynikForm::NextClick()
{
    ShowItem(m_shown + 1);
}

void TEgzamin32WynikForm::ReplayClick()
{
    if (m_media->ShowsFilm()) {
        m_media->Film().Stop();
        m_media->Film().Play();
    }
}

void TEgzamin32WynikForm::NewExamClick()
{
    SwitchTo(ScreenId::Exam32Start);
}

void TEgzamin32WynikForm::BackButtonClick()
{
    SwitchTo(ScreenId::MainMenu);
}
