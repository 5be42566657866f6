#include "TKlawiaturaEgzaminacyjnaForm.h"

#include "FlatButton.h"

#include <QLabel>

TKlawiaturaEgzaminacyjnaForm::TKlawiaturaEgzaminacyjnaForm(QWidget *parent)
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
}
