#include "TOpisPrzyciskowForm.h"

#include "FlatButton.h"
#include "Fonts.h"

#include <QKeySequence>
#include <QLabel>

TOpisPrzyciskowForm::TOpisPrzyciskowForm(const KeyLegend &legend, QWidget *parent)
    : TOskMessageForm(parent)
{
    setObjectName(QStringLiteral("TOpisPrzyciskowForm"));
    SetClientSize(348, 270, QStringLiteral("message-tall"));
    const QString caption = QStringLiteral("Opis przycisków");
    setWindowTitle(caption);
    Caption()->setText(caption);
    OkButton()->setText(QStringLiteral("Zamknij"));
    OkButton()->setGeometry(123, 217, 103, OkButton()->height());
    OkButton()->show();
    OkButton()->setFocus();

    struct KeyCap
    {
        const char *key;
        int left;
        int top;
        QString meaning; // as designed, where the legend names nothing
    };
    const KeyCap caps[] = {
        {"F1", 30, 74, QStringLiteral("Od początku")},   {"F2", 30, 106, QStringLiteral("Następne")},
        {"F3", 30, 138, QStringLiteral("Poprawna")},     {"F4", 30, 170, QStringLiteral("Koniec")},
        {"F5", 198, 74, QStringLiteral("Odpowiedź A")},  {"F6", 198, 106, QStringLiteral("Odpowiedź B")},
        {"F7", 198, 138, QStringLiteral("Odpowiedź C")}, {"F8", 198, 170, QStringLiteral("Sprawdź")},
    };
    for (const KeyCap &cap : caps) {
        auto *keyLabel = new QLabel(QString::fromLatin1(cap.key), this);
        keyLabel->setObjectName(QStringLiteral("Key%1").arg(QString::fromLatin1(cap.key)));
        keyLabel->setFont(Fonts::ArialNarrow(15));
        keyLabel->setAlignment(Qt::AlignCenter);
        keyLabel->setGeometry(cap.left, cap.top, 40, 25);
        keyLabel->setStyleSheet(QStringLiteral("QLabel { background: rgb(238, 238, 238); color: black;"
                                               " border: 2px outset rgb(150, 150, 150); }"));

        const KeyLegend::Entry *routed = legend.OfKey(QKeySequence(QString::fromLatin1(cap.key))[0].key());
        auto *meaning = new QLabel(routed && !routed->meaning.isEmpty() ? routed->meaning : cap.meaning, this);
        meaning->setObjectName(QStringLiteral("Meaning%1").arg(QString::fromLatin1(cap.key)));
        meaning->setFont(Fonts::ArialNarrow(15));
        meaning->setAttribute(Qt::WA_TranslucentBackground);
        meaning->setGeometry(cap.left + 48, cap.top, 110, 25);
        meaning->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}
