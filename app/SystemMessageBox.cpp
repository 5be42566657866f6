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
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok);
    box.exec();
}
