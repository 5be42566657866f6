#pragma once

#include "THeaderClassForm.h"

#include <Exam32Bank.h>
#include <Exam32Session.h>

#include <QTimer>

#include <array>
#include <memory>

class Exam32MediaView;
struct Exam32Outcome;
class FlatButton;
class FramedLabel;
class QLabel;

// The exam screen of today's exam form: one question at a time with its media (at least
// 640 x 360, scaled keeping its proportions), its kind and points, its place, the phase and
// its seconds left, the exam's time left, TAK/NIE or A/B/C showing the answer marked, START
// for the reading (a film then plays), "Następne pytanie" and the end with a confirmation.
// The exam itself is an Exam32Session on the station's clock: a timer calls Update() and the
// screen paints what the session says; it decides nothing about time.
class TEgzamin32Form : public THeaderClassForm
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 940;
    static constexpr int ClientHeight = 690;
    static constexpr int TimerIntervalMs = 100;
    static constexpr QSize MediaSize{640, 360};

    TEgzamin32Form(QWidget *parent, Station &station);
    ~TEgzamin32Form() override;

    // Set-up by the start screen: the bank the questions come from (for their media), the
    // drawn questions and the language they are shown in. The first question starts now.
    void StartExam(std::shared_ptr<const Exam32Bank> bank, std::vector<Exam32DrawnQuestion> questions,
                   const QString &language, Exam32Timing timing = {});

    // Handlers; each runs its action whether or not its button is shown.
    void TakClick() { Answer(QLatin1Char('T')); }
    void NieClick() { Answer(QLatin1Char('N')); }
    void AClick() { Answer(QLatin1Char('A')); }
    void BClick() { Answer(QLatin1Char('B')); }
    void CClick() { Answer(QLatin1Char('C')); }
    void StartClick();
    void NextClick();
    // The end with a confirmation; the session's clock runs on under the question.
    void BackButtonClick() override;
    void TimerTimer();

    const Exam32Session *Session() const { return m_session.get(); }
    Exam32MediaView &Media() const { return *m_media; }
    QLabel *PlaceLabel() const { return m_place; }
    FramedLabel *KindLabel() const { return m_kind; }
    QLabel *PointsLabel() const { return m_points; }
    QLabel *PhaseLabel() const { return m_phase; }
    FramedLabel *PhaseTime() const { return m_phaseTime; }
    FramedLabel *ExamTime() const { return m_examTime; }
    FramedLabel *QuestionText() const { return m_question; }
    // 'T', 'N', 'A', 'B', 'C'
    FramedLabel *AnswerButton(QChar answer) const;
    FlatButton *StartButton() const { return m_startButton; }
    FlatButton *NextButton() const { return m_nextButton; }
    const QTimer &Timer() const { return m_timer; }
    bool IsModal() const { return m_modalDepth > 0; }

private:
    void Answer(QChar answer);
    // Brings the screen up to what the session says: the question, the film, the phase, the
    // times and the marked answer; at the end, the result.
    void Sync();
    void ShowQuestion();
    void PaintTimes();
    void PaintAnswer();
    void OnFilmFinished();
    void Finish();
    // The one place a finished exam's result is handed on to be kept (stored, exported,
    // printed): wired by the keeping of the result of this form.
    void KeepResult(const Exam32Outcome &outcome);

    std::shared_ptr<const Exam32Bank> m_bank;
    std::unique_ptr<Exam32Session> m_session;
    QString m_language;
    QTimer m_timer;
    int m_shownIndex = -1;
    bool m_filmStarted = false;
    bool m_finished = false;
    int m_modalDepth = 0;

    Exam32MediaView *m_media;
    QLabel *m_place;
    QLabel *m_number;
    FramedLabel *m_kind;
    QLabel *m_points;
    QLabel *m_phase;
    FramedLabel *m_phaseTime;
    QLabel *m_examTimeLabel;
    FramedLabel *m_examTime;
    FramedLabel *m_question;
    FramedLabel *m_tak;
    FramedLabel *m_nie;
    std::array<FramedLabel *, 3> m_letters{};
    std::array<FramedLabel *, 3> m_answers{};
    FlatButton *m_startButton;
    FlatButton *m_nextButton;
};
