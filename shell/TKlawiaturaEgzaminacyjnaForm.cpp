#include "TKlawiaturaEgzaminacyjnaForm.h"

#include "FlatButton.h"
#include "Fonts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRect>

namespace {

QLabel *TextOnPicture(QWidget *window, const QString &name, const QString &text, const QFont &font, const QRect &where,
                      Qt::Alignment alignment, const QString &colour)
{
    auto *label = new QLabel(text, window);
    label->setObjectName(name);
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    label->setGeometry(where);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(colour));
    return label;
}

// The largest of the key's type sizes in which the meaning stands on one line; the smallest
// (wrapped) when none does.
QFont FittingFont(const QString &text, int width)
{
    for (const int pixels : {13, 12, 11}) {
        const QFont font = Fonts::Arial(pixels, true);
        if (QFontMetrics(font).horizontalAdvance(text) <= width)
            return font;
    }
    return Fonts::Arial(11, true);
}

} // namespace

TKlawiaturaEgzaminacyjnaForm::TKlawiaturaEgzaminacyjnaForm(const KeyLegend &legend, QWidget *parent)
    : TOskMessageForm(parent)
{
    setObjectName(QStringLiteral("TKlawiaturaEgzaminacyjnaForm"));
    SetClientSize(515, 408, QStringLiteral("keypad"));
    const QString caption = QStringLiteral("Klawiatura egzaminacyjna");
    setWindowTitle(caption);
    Caption()->setText(caption);
    OkButton()->setText(QStringLiteral("ZAMKNIJ"));
    OkButton()->setGeometry(198, 360, 119, OkButton()->height());
    OkButton()->show();
    OkButton()->setFocus();

    const QString ink = QStringLiteral("#1b1f25");
    for (int byte = 1; byte <= 8; ++byte) {
        const QRect face = KeyFace(byte);
        const KeyLegend::Entry *entry = legend.OfByte(byte);
        TextOnPicture(this, QStringLiteral("Number%1").arg(byte), QString::number(byte), Fonts::Arial(11, true),
                      QRect(face.left() + 6, face.top() + 3, 20, 14), Qt::AlignLeft | Qt::AlignTop, ink);
        // A key that does nothing on this screen says so, greyed.
        const bool acts = entry && !entry->meaning.isEmpty();
        const QRect textArea = face.adjusted(4, 14, -4, -15);
        const QString meaning = acts ? entry->meaning.toUpper() : QStringLiteral("—");
        TextOnPicture(this, QStringLiteral("Meaning%1").arg(byte), meaning,
                      acts ? FittingFont(meaning, textArea.width()) : Fonts::Arial(15, true), textArea, Qt::AlignCenter,
                      acts ? ink : QStringLiteral("#6b7280"));
        TextOnPicture(this, QStringLiteral("PcKeys%1").arg(byte), entry ? KeyLegend::KeyNames(*entry) : QString(),
                      Fonts::Arial(10), QRect(face.left() + 4, face.bottom() - 15, face.width() - 8, 13),
                      Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("#3b4a5e"));
    }
    const QString where = legend.context.isEmpty() ? QString() : legend.context + QStringLiteral(": ");
    TextOnPicture(
        this, QStringLiteral("KeysNote"),
        where + QStringLiteral("pod napisem każdego klawisza stoją klawisze komputera, które działają tak samo."),
        Fonts::Arial(12), QRect(20, 318, 475, 36), Qt::AlignCenter, QStringLiteral("#3b4a5e"));
}

QRect TKlawiaturaEgzaminacyjnaForm::KeyFace(int byte)
{
    // The faces drawn in the keypad's picture: answers A, B, C on top, then 1, 2, 6, then
    // the two wide keys 7 and 8.
    switch (byte) {
    case 3:
        return {110, 96, 90, 62};
    case 4:
        return {212, 96, 90, 62};
    case 5:
        return {314, 96, 90, 62};
    case 1:
        return {110, 172, 90, 56};
    case 2:
        return {212, 172, 90, 56};
    case 6:
        return {314, 172, 90, 56};
    case 7:
        return {110, 242, 141, 50};
    case 8:
        return {263, 242, 141, 50};
    default:
        return {};
    }
}
