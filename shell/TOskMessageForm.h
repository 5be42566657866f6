#pragma once

#include "MessageButtons.h"
#include "ModalResult.h"

#include <QDialog>
#include <QPoint>

class FlatButton;
class QLabel;

// The program's own message window: a small borderless modal window with a title, a
// word-wrapped text and either OK or TAK/NIE. F1 answers 6 (yes) and F2 7 (no) whatever
// buttons it shows; the window is dragged by its title strip, its text or its background.
// Base of the keypad picture and the button description windows.
class TOskMessageForm : public QDialog
{
    Q_OBJECT

public:
    explicit TOskMessageForm(QWidget *parent = nullptr);

    void SetMessage(const QString &caption, const QString &message, MessageButtons buttons);

    // Ends the modal display with the result (a button, F1/F2 or a keypad byte).
    void Finish(ModalResult result);

    QLabel *AppImage() const { return m_appImage; }
    QLabel *Caption() const { return m_caption; }
    QWidget *MoveImage() const { return m_moveImage; }
    QLabel *Message() const { return m_message; }
    FlatButton *OkButton() const { return m_ok; }
    FlatButton *YesButton() const { return m_yes; }
    FlatButton *NoButton() const { return m_no; }

    // Captions of the visible buttons, left to right.
    QStringList VisibleButtons() const;

protected:
    // Gives the window a new client size and redraws its background at that size.
    void SetClientSize(int width, int height, const QString &background);
    void FitMessage();

    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    FlatButton *MakeButton(const QString &name, const QString &caption, int left, ModalResult result);

    QLabel *m_appImage;
    QLabel *m_caption;
    QWidget *m_moveImage;
    QLabel *m_message;
    FlatButton *m_ok;
    FlatButton *m_yes;
    FlatButton *m_no;
};
