#include "QuestionView.h"

#include "ControlTable.h"
#include "Fonts.h"
#include "FramedLabel.h"
#include "PictureArea.h"
#include "ShowMessageWindow.h"

#include <ArchiveErrors.h>
#include <QuestionBank.h>
#include <TEncryptedArchive.h>

#include <QFrame>
#include <QImage>
#include <QLabel>

namespace {

QFrame *Frame(QWidget *screen, const QString &name, const QRect &place, QRgb border, std::optional<QRgb> fill)
{
    auto *frame = new QFrame(screen);
    frame->setObjectName(name);
    frame->setGeometry(place);
    QString style = QStringLiteral("QFrame#%1 { border: 1px solid %2; background: %3; }")
                        .arg(name, QColor(border).name(), fill ? QColor(*fill).name() : QStringLiteral("transparent"));
    frame->setStyleSheet(style);
    return frame;
}

} // namespace

QuestionView::QuestionView(QWidget *screen, int questionTextWidth, QString messageCaption)
    : QObject(screen)
    , m_messageCaption(std::move(messageCaption))
    , m_shape(Frame(screen, QStringLiteral("Shape1"), {8, 8, 382, 287}, qRgb(0, 0, 0), std::nullopt))
    , m_picture(new PictureArea(screen))
    , m_questionBack(
          Frame(screen, QStringLiteral("_pytanie_back"), {7, 303, 770, 53}, qRgb(128, 128, 128), QuestionBackground))
{
    m_picture->setObjectName(QStringLiteral("_img"));
    m_picture->setGeometry(9, 9, 380, 285);

    const ControlTable table(screen);
    m_question =
        table.Label({QStringLiteral("_pytanie"), {11, 307, questionTextWidth, 45}, Fonts::ArialNarrow(15), {}});

    static const char *const letters[] = {"A", "B", "C"};
    for (int k = 1; k <= 3; ++k) {
        const int top = 359 + 53 * (k - 1);
        FramedLabel *letter = table.Framed({QStringLiteral("_button_%1").arg(k),
                                            {7, top, 60, 50},
                                            Fonts::Tahoma(24),
                                            QString::fromLatin1(letters[k - 1])});
        FramedLabel *answer =
            table.Framed({QStringLiteral("_odp_%1").arg(k), {63, top, 714, 50}, Fonts::ArialNarrow(15), {}},
                         Qt::AlignLeft | Qt::AlignVCenter);
        answer->setWordWrap(true);
        // The letter's frame covers the text box's left edge: the text starts clear of it.
        answer->setIndent(8);
        for (FramedLabel *part : {letter, answer}) {
            part->SetClickable(true);
            part->SetBackground(QColor(UnmarkedColour));
            connect(part, &FramedLabel::clicked, this, [this, k] { emit answerClicked(k); });
        }
        // The letter's frame is drawn over the text box's left edge, as designed.
        letter->raise();
        m_letters[k - 1] = letter;
        m_answers[k - 1] = answer;
    }
}

void QuestionView::ShowTexts(const TQuestion &question)
{
    m_question->setText(question.Q);
    m_answers[0]->setText(question.A1);
    m_answers[1]->setText(question.A2);
    m_answers[2]->setText(question.A3);
}

void QuestionView::ClearTexts()
{
    m_question->clear();
    for (FramedLabel *answer : m_answers)
        answer->clear();
}

void QuestionView::SetMarked(int answer, bool marked)
{
    SetMarkedWithKey(answer, marked, false);
}

void QuestionView::SetMarkedWithKey(int answer, bool marked, bool right)
{
    static const char *const letters[] = {"A", "B", "C"};
    const QColor colour(marked ? MarkedColour : UnmarkedColour);
    FramedLabel *letter = Letter(answer);
    letter->SetBackground(right ? QColor(KeyColour) : colour);
    QPalette palette = letter->palette();
    palette.setColor(QPalette::WindowText, right ? Qt::white : Qt::black);
    letter->setPalette(palette);
    const QString name = QString::fromLatin1(letters[answer - 1]);
    letter->setText(right ? name + QStringLiteral("+") : name);
    AnswerText(answer)->SetBackground(colour);
}

void QuestionView::ShowPicture(TEncryptedArchive &archive, const QString &picture)
{
    m_picture->Clear();
    if (archive.Files().empty())
        return;
    QString failure;
    try {
        int index = archive.FindFile(picture + QStringLiteral(".jpg"));
        if (index == -1)
            index = 0;
        QByteArray buffer;
        archive.ExtractFile(index, buffer);
        QImage image;
        if (image.loadFromData(buffer, "JPG")) {
            m_picture->SetPicture(image);
            return;
        }
        failure = EEncArchError::BadFormat();
    } catch (const EArchiveFailure &error) {
        failure = error.Message();
    }
    ShowMessageWindow(m_messageCaption, failure, MessageButtons::Ok);
}

void QuestionView::ClearPicture()
{
    m_picture->Clear();
}
