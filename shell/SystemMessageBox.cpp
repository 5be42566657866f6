#include "SystemMessageBox.h"

#include "ScriptedAnswers.h"

#include <QMessageBox>

void ShowSystemError(const QString &title, const QString &message)
{
    ScriptedAnswers &script = SystemMessageBoxAnswers();
    if (script.HasAnswer()) {
        script.TakeAnswer();
        script.Record({title, message, {QStringLiteral("OK")}, false});
        return;
    }
    // Shown at start-up, while the splash window stays on top of everything else.
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok, nullptr,
                    Qt::Dialog | Qt::WindowStaysOnTopHint);
    box.exec();
}
