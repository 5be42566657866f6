#include "ExamSteps.h"

#include <QDir>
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

void EndExamWithYes(const Program &program)
{
    program.Key(QStringLiteral("F3"));
    Shown shown;
    QVERIFY2(program.WaitForMessage(QStringLiteral("Czy na pewno chcesz zakończyć egzamin?"), 10000, &shown),
             qPrintable(shown.Describe()));
    program.Shot(QStringLiteral("end-question"));
    program.ClickMessage(MessageButton::Yes);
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
