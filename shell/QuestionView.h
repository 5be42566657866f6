#pragma once

#include <QObject>
#include <QRgb>
#include <QString>

#include <array>

class FramedLabel;
class PictureArea;
class QFrame;
class QLabel;
class QWidget;
class TEncryptedArchive;
struct TQuestion;

// The display of one question that the exam and the learning screen share: the framed
// picture area, the question text on its backdrop, and the three answers, each a letter box
// ("A", "B", "C") and a text box that form one clickable row, light green when marked.
// The controls are put on the screen itself under their own names (Shape1, _img,
// _pytanie_back, _pytanie, _button_1.._button_3, _odp_1.._odp_3).
class QuestionView : public QObject
{
    Q_OBJECT

public:
    static constexpr QRgb MarkedColour = qRgb(177, 251, 104);
    static constexpr QRgb UnmarkedColour = qRgb(255, 255, 255);
    static constexpr QRgb QuestionBackground = qRgb(234, 233, 254);
    // The letter of a right answer while the key is shown beside the learner's marks.
    static constexpr QRgb KeyColour = qRgb(0, 112, 0);

    // questionTextWidth: the width of _pytanie (the screens differ by two pixels).
    // messageCaption: the caption of the message that reports a picture that cannot be shown.
    QuestionView(QWidget *screen, int questionTextWidth, QString messageCaption);

    // The question text and the three answer texts.
    void ShowTexts(const TQuestion &question);
    void ClearTexts();

    // Colours answer k (1 to 3) as marked or not; a key shown on its letter goes.
    void SetMarked(int answer, bool marked);
    // The learner's mark and the key side by side: the row coloured as marked or not, and
    // the letter of a right answer dark green with a "+", so neither hides the other.
    void SetMarkedWithKey(int answer, bool marked, bool right);

    // The picture of a question, by the one rule of the screens: the member named picture +
    // ".jpg" (the first member when no member has that name), unpacked and decoded, drawn
    // unscaled from the top-left corner. When it cannot be unpacked or decoded the area stays
    // empty and the archive's message is shown, each time. An archive with no members (no
    // img.db, or one that start-up could not read and has reported once) leaves the area
    // empty without a message.
    void ShowPicture(TEncryptedArchive &archive, const QString &picture);
    void ClearPicture();

    PictureArea *Picture() const { return m_picture; }
    QLabel *QuestionText() const { return m_question; }
    FramedLabel *Letter(int answer) const { return m_letters.at(answer - 1); }
    FramedLabel *AnswerText(int answer) const { return m_answers.at(answer - 1); }

signals:
    // A click on the letter or the text of answer k.
    void answerClicked(int answer);

private:
    QString m_messageCaption;
    QFrame *m_shape;
    PictureArea *m_picture;
    QFrame *m_questionBack;
    QLabel *m_question;
    std::array<FramedLabel *, 3> m_letters{};
    std::array<FramedLabel *, 3> m_answers{};
};
