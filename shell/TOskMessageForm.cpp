#include "TOskMessageForm.h"

#include "FlatButton.h"
#include "Fonts.h"
#include "Pictures.h"
#include "PopupWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

TOskMessageForm::TOskMessageForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_appImage(new QLabel(this))
    , m_caption(new QLabel(QStringLiteral("Tytul"), this))
    , m_moveImage(new QWidget(this))
    , m_message(new QLabel(this))
    , m_ok(MakeButton(QStringLiteral("_ok"), QStringLiteral("OK"), 130, ModalResult::Ok))
    , m_yes(MakeButton(QStringLiteral("_yes"), QStringLiteral("TAK"), 74, ModalResult::Yes))
    , m_no(MakeButton(QStringLiteral("_no"), QStringLiteral("NIE"), 186, ModalResult::No))
{
    setObjectName(QStringLiteral("TOskMessageForm"));
    setModal(true);

    m_appImage->setObjectName(QStringLiteral("AppImage"));
    m_appImage->lower();

    m_caption->setObjectName(QStringLiteral("_Caption"));
    m_caption->setFont(Fonts::BankGothicMd(27));
    m_caption->setAttribute(Qt::WA_TranslucentBackground);
    m_caption->move(56, 20);

    m_moveImage->setObjectName(QStringLiteral("MoveImage"));
    m_moveImage->setAttribute(Qt::WA_TranslucentBackground);

    m_message->setObjectName(QStringLiteral("_Message"));
    m_message->setFont(Fonts::ArialNarrow(15));
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_message->setAttribute(Qt::WA_TranslucentBackground);

    auto *drag = new DragHandles(*this);
    for (QWidget *handle : {static_cast<QWidget *>(m_appImage), m_moveImage, static_cast<QWidget *>(m_message)})
        drag->Add(handle);

    SetClientSize(348, 180, QStringLiteral("message"));
    m_message->setGeometry(17, 65, 313, 53);
    m_moveImage->raise();
    m_ok->raise();
    m_yes->raise();
    m_no->raise();
}

FlatButton *TOskMessageForm::MakeButton(const QString &name, const QString &caption, int left, ModalResult result)
{
    auto *button = new FlatButton(caption, this);
    button->setObjectName(name);
    button->setFont(Fonts::Arial(13, true));
    button->setGeometry(left, 127, 87, 33);
    button->setAutoDefault(true);
    button->hide();
    connect(button, &QPushButton::clicked, this, [this, result] { Finish(result); });
    return button;
}

void TOskMessageForm::SetClientSize(int width, int height, const QString &background)
{
    setFixedSize(width, height);
    m_appImage->setGeometry(0, 0, width, height);
    m_appImage->setPixmap(Pictures::Render(background, QSize(width, height)));
    // The drag strip runs over the title, two pixels past the right edge as designed.
    m_moveImage->setGeometry(0, 20, width + 2, 30);
    m_caption->resize(width - 60, 32);
}

void TOskMessageForm::Finish(ModalResult result)
{
    done(static_cast<int>(result));
}

void TOskMessageForm::SetMessage(const QString &caption, const QString &message, MessageButtons buttons)
{
    const bool yesNo = buttons == MessageButtons::YesNo;
    setWindowTitle(caption);
    m_caption->setText(caption);
    m_message->setText(message);
    m_yes->setVisible(yesNo);
    m_no->setVisible(yesNo);
    m_ok->setVisible(!yesNo);
    (yesNo ? m_yes : m_ok)->setFocus();
    FitMessage();
}

void TOskMessageForm::FitMessage()
{
    // The designed place holds three lines; a longer message grows the window downwards, so
    // that no line is cut off. A message that fits keeps the designed size.
    constexpr int Width = 348, Height = 180, MessageWidth = 313, MessageHeight = 53, ButtonTop = 127;
    const int extra = std::max(0, m_message->heightForWidth(MessageWidth) - MessageHeight);
    SetClientSize(Width, Height + extra, QStringLiteral("message"));
    m_message->resize(MessageWidth, MessageHeight + extra);
    for (FlatButton *button : {m_ok, m_yes, m_no})
        button->move(button->x(), ButtonTop + extra);
}

QStringList TOskMessageForm::VisibleButtons() const
{
    QList<FlatButton *> buttons;
    for (FlatButton *button : {m_ok, m_yes, m_no}) {
        if (!button->isHidden())
            buttons.append(button);
    }
    std::sort(buttons.begin(), buttons.end(), [](FlatButton *a, FlatButton *b) { return a->x() < b->x(); });
    QStringList captions;
    for (const FlatButton *button : buttons)
        captions.append(button->text());
    return captions;
}

void TOskMessageForm::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F1:
        Finish(ModalResult::Yes);
        return;
    case Qt::Key_F2:
        Finish(ModalResult::No);
        return;
    case Qt::Key_Escape:
        // The window has no cancel button; Escape leaves it open, as designed.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TOskMessageForm::showEvent(QShowEvent *event)
{
    PopupWindow::CentreOverHostWindow(*this);
    QDialog::showEvent(event);
}
