#include "ExamSteps.h"

#include "StoreAccess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace E2e {

void OpenExamStart(const Program &program)
{
    program.Click(Sizes::Frame, At::MenuEgzamin);
    Shown shown;
    QVERIFY2(
        program.WaitUntil([](const Shown &s) { return s.screen == QLatin1String("TEgzaminIntroForm"); }, 15000, &shown),
        qPrintable(shown.Describe()));
    QCOMPARE(shown.Text(QStringLiteral("CaptionPanel")), QStringLiteral("Egzamin - kategoria B"));
}

void AnswerByKeys(const Program &program, const Marks &marks)
{
    for (int i = 0; i < marks.size(); ++i) {
        for (const QString &key : AnswerKeys(marks[i], i))
            program.Key(key);
        if (i == 2)
            program.Shot(QStringLiteral("exam-running"));
        if (i + 1 == marks.size())
            break;
        program.Key(QStringLiteral("F2"));
        Shown shown;
        const QString next = QString::number(i + 2);
        QVERIFY2(program.WaitUntil([&next](const Shown &s) { return s.Text(QStringLiteral("_info")) == next; }, 10000,
                                   &shown),
                 qPrintable(QStringLiteral("F2 did not move to %1:\n%2").arg(next, shown.Describe())));
    }
}

void AnswerByKeypad(const Program &program, const Keypad &keypad, const Marks &marks, int from)
{
    for (int i = from; i < marks.size(); ++i) {
        for (const char byte : AnswerBytes(marks[i]))
            QVERIFY(keypad.Press(byte));
        if (i + 1 == marks.size())
            break;
        QVERIFY(keypad.Press(2));
        Shown shown;
        const QString next = QString::number(i + 2);
        QVERIFY2(program.WaitUntil([&next](const Shown &s) { return s.Text(QStringLiteral("_info")) == next; }, 10000,
                                   &shown),
                 qPrintable(QStringLiteral("byte 2 did not move to %1:\n%2").arg(next, shown.Describe())));
    }
}

void EndExamWithYes(const Program &program)
{
    program.Key(QStringLiteral("F3"));
    Shown shown;
    QVERIFY2(program.WaitForMessage(QStringLiteral("Czy na pewno chcesz zakończyć egzamin?"), 10000, &shown),
             qPrintable(shown.Describe()));
    program.Shot(QStringLiteral("end-question"));
    program.ClickMessage(MessageButton::Yes);
}

void WaitForFinishedExam(const Program &program, Shown *shown)
{
    QVERIFY2(program.WaitUntil(
                 [](const Shown &s) {
                     return !s.Find(QStringLiteral("TOskMessageForm"))
                         && s.Text(QStringLiteral("CzasLabel")) == QStringLiteral("Sprawdzanie wyników egzaminu");
                 },
                 10000, shown),
             qPrintable(shown->Describe()));
}

void EndProgramFromFinishedExam(Program &program)
{
    program.Key(QStringLiteral("F3"));
    Shown shown;
    QVERIFY2(program.WaitUntil([](const Shown &s) { return s.screen == QLatin1String("TMenuForm"); }, 10000, &shown),
             qPrintable(shown.Describe()));
    program.Click(Sizes::Frame, At::EndProgram);
    QVERIFY(program.WaitForEnd());
    QVERIFY2(program.EndedCleanly(), qPrintable(program.Output()));
}

int AnswerExportMessages(const Program &program, bool diskFails)
{
    Shown shown;
    [&] {
        QVERIFY2(
            program.WaitForMessage(QStringLiteral("Włóż czystą dyskietkę do napędu A. Następnie naciśnij przycisk OK."),
                                   20000, &shown),
            qPrintable(shown.Describe()));
    }();
    if (QTest::currentTestFailed())
        return -1;
    program.ClickMessage(MessageButton::Ok);
    if (diskFails) {
        [&] {
            QVERIFY2(program.WaitForMessage(QStringLiteral("Wystąpił błąd podzas zapisu danych na dyskietce. Dane "
                                                           "zostaną zapisane w katalogu \"kopia\"."),
                                            10000, &shown),
                     qPrintable(shown.Describe()));
            QCOMPARE(shown.Find(QStringLiteral("TOskMessageForm"))->texts.value(QStringLiteral("_Caption")),
                     QStringLiteral("Zapis na dysku A"));
        }();
        if (QTest::currentTestFailed())
            return -1;
        program.ClickMessage(MessageButton::Ok);
    }
    [&] {
        QVERIFY2(program.WaitForMessage(QStringLiteral("Egzamin został zakończony."), 10000, &shown),
                 qPrintable(shown.Describe()));
    }();
    if (QTest::currentTestFailed())
        return -1;
    program.Shot(QStringLiteral("exam-end-message"));
    const QRegularExpressionMatch count =
        QRegularExpression(QStringLiteral("^Egzamin został zakończony. Liczba odpowiedzi błędnych: (\\d+)\\.$"))
            .match(shown.Message());
    program.ClickMessage(MessageButton::Ok);
    return count.hasMatch() ? count.captured(1).toInt() : -1;
}

QString OnlyResultFile(const QString &folder)
{
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.weo")}, QDir::Files);
    return files.size() == 1 ? QDir(folder).filePath(files.first()) : QString();
}

void CheckResultFileName(const QString &name, const QDateTime &from, const QDateTime &to)
{
    const QRegularExpressionMatch parts =
        QRegularExpression(QStringLiteral("^1_(\\d{14})_(\\d{1,2})\\.weo$")).match(QFileInfo(name).fileName());
    QVERIFY2(parts.hasMatch(), qPrintable(name));
    QVERIFY2(parts.captured(2).toInt() <= 98, qPrintable(name));
    const QDateTime written = QDateTime::fromString(parts.captured(1), QStringLiteral("ddMMyyyyHHmmss"));
    QVERIFY2(written.isValid(), qPrintable(name));
    QVERIFY2(written >= from.addMSecs(-from.time().msec()) && written <= to, qPrintable(name));
}

Verdicts VerdictsOfStoredSet(const ProgramFolder &folder, int set, const Marks &marks)
{
    const QList<int> numbers = SetQuestions(folder.Read(QStringLiteral("Dane/Egzamin/B_%1.txt").arg(set)));
    return Judge(numbers, marks);
}

Verdicts VerdictsOfDrawnSet(const ProgramFolder &folder, const Marks &marks)
{
    StoreAccess db = StoreAccess::Sqlite(folder.File(QStringLiteral("baza.db")));
    const int set = db.Scalar(QStringLiteral("SELECT zestaw FROM egzamin WHERE user_id = 1 AND kategoria = 2")).toInt();
    if (set < 1 || set > 99)
        QTest::qFail(qPrintable(QStringLiteral("set %1 in egzamin").arg(set)), __FILE__, __LINE__);
    return VerdictsOfStoredSet(folder, set, marks);
}

void CheckExportedSheet(const ProgramFolder &folder, const QString &exportFolder, const Learner &learner,
                        const QDateTime &started, const QDateTime &ended, const Verdicts &verdicts)
{
    const QString file = OnlyResultFile(folder.File(exportFolder));
    QVERIFY2(!file.isEmpty(), qPrintable(QStringLiteral("no single .weo file in %1").arg(exportFolder)));
    CheckResultFileName(file, started, ended);
    if (QTest::currentTestFailed())
        return;
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray sheet = written.readAll();
    const QByteArray expected =
        ExpectedSheet(folder.Read(QStringLiteral("Dane/Wydruki/B.html")), learner, ended.date(), verdicts);
    QVERIFY2(sheet == expected, qPrintable(FirstDifference(sheet, expected)));
}

namespace {
const QString PreviewTitle = QStringLiteral("^Print Preview");
const QString PrintDialogTitle = QStringLiteral("^Print$");

QPoint WindowOrigin(const QString &window)
{
    QPoint origin;
    for (const QString &line :
         Display::Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}).split('\n')) {
        if (line.startsWith(QLatin1String("X=")))
            origin.setX(line.mid(2).toInt());
        else if (line.startsWith(QLatin1String("Y=")))
            origin.setY(line.mid(2).toInt());
    }
    return origin;
}
} // namespace

void WaitForPreview(const Program &program)
{
    Shown shown;
    QVERIFY2(program.WaitUntil(
                 [](const Shown &s) {
                     const Shown::Window *preview = s.Find(QStringLiteral("TPreviewForm"));
                     return preview && preview->texts.value(QStringLiteral("CurPageLabel")) == QLatin1String("1 / 1")
                         && s.current == QLatin1String("none");
                 },
                 30000, &shown),
             qPrintable(shown.Describe()));
}

void PrintFromPreview(const Program &program, const QString &printer)
{
    const QString preview = program.WindowId(PreviewTitle);
    QVERIFY(!preview.isEmpty());
    Display::Xdotool({QStringLiteral("windowraise"), preview});
    Display::Click(WindowOrigin(preview) + QPoint(18, 16)); // the tool bar's Print
    Shown shown;
    QVERIFY2(program.WaitUntil([](const Shown &s) { return s.Find(QStringLiteral("QPrintDialog")); }, 10000, &shown),
             qPrintable(shown.Describe()));
    const QString dialog = program.WindowId(PrintDialogTitle);
    QVERIFY(!dialog.isEmpty());
    program.KeyTo(dialog, printer.left(1).toLower());
    QVERIFY2(program.WaitUntil(
                 [&printer](const Shown &s) {
                     const Shown::Window *window = s.Find(QStringLiteral("QPrintDialog"));
                     return window && window->texts.value(QStringLiteral("printers")) == printer;
                 },
                 5000, &shown),
             qPrintable(shown.Describe()));
    program.KeyTo(dialog, QStringLiteral("Return"));
    QVERIFY2(program.WaitUntil(
                 [](const Shown &s) {
                     return !s.Find(QStringLiteral("QPrintDialog")) && !s.Find(QStringLiteral("TPrnStatusForm"));
                 },
                 30000, &shown),
             qPrintable(shown.Describe()));
}

void ClosePreview(const Program &program)
{
    const QString preview = program.WindowId(PreviewTitle);
    QVERIFY(!preview.isEmpty());
    program.KeyTo(preview, QStringLiteral("alt+c"));
    Shown shown;
    QVERIFY2(program.WaitUntil([](const Shown &s) { return !s.Find(QStringLiteral("TPreviewForm")); }, 10000, &shown),
             qPrintable(shown.Describe()));
}

void KeepOneSet(const ProgramFolder &folder, int delivered)
{
    const QByteArray set = folder.Read(QStringLiteral("Dane/Egzamin/B_%1.txt").arg(delivered));
    QVERIFY(!set.isEmpty());
    QDir exam(folder.File(QStringLiteral("Dane/Egzamin")));
    for (const QString &name : exam.entryList({QStringLiteral("B_*.txt")}, QDir::Files))
        QVERIFY(exam.remove(name));
    QVERIFY(folder.Write(QStringLiteral("Dane/Egzamin/B_1.txt"), set));
}

} // namespace E2e
