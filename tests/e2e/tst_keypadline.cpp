// The exam keypad on a real serial line: the program opened on a pseudo-terminal through
// kvklawiatura.ini (Device), a learning section worked with bytes 1 to 8 (the section's row
// chosen with one click), then line noise and the keypad pulled out, after which the program
// still answers the keyboard and the mouse and does not spin.
#include "ExamSteps.h"
#include "StoreAccess.h"

#include <QFile>
#include <QTest>

#include <unistd.h>

using namespace E2e;

namespace {

const QString Name = QStringLiteral("keypad_line");
const int Section = 2;

// Processor seconds the program has used so far (/proc/PID/stat: utime and stime).
double CpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // After the name: state is field 3, utime 14, stime 15 (counted from 1 over the whole line).
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(::sysconf(_SC_CLK_TCK));
}

QString Verdict(bool right)
{
    return right ? QStringLiteral("Odpowiedź prawidłowa.") : QStringLiteral("Błędna odpowiedź.");
}

} // namespace

class TestKeypadLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void learningByKeypadNoiseAndUnplug();
};

void TestKeypadLine::initTestCase()
{
    E2E_REQUIRE(Unavailable());
    ClearScreenshots(Name);
}

void TestKeypadLine::learningByKeypadNoiseAndUnplug()
{
    ProgramFolder folder;
    QVERIFY2(folder.IsReady(), qPrintable(folder.Error()));
    Keypad keypad;
    QVERIFY(keypad.IsReady());
    Program program(folder, Name);
    program.UseKeypad(keypad);
    QVERIFY2(program.Start(), qPrintable(program.Error()));

    // NAUKA is the mouse's; START of the learning menu is byte 6; the row is the mouse's.
    program.Click(Sizes::Frame, At::MenuNauka);
    Shown shown;
    QVERIFY2(
        program.WaitUntil([](const Shown &s) { return s.screen == QLatin1String("TNaukaMenuForm"); }, 10000, &shown),
        qPrintable(shown.Describe()));
    QVERIFY(keypad.Press(6));
    QVERIFY2(program.WaitUntil([](const Shown &s) { return s.screen == QLatin1String("TNaukaDzialMenuForm"); }, 10000,
                               &shown),
             qPrintable(shown.Describe()));
    program.Click(Sizes::Frame, At::SectionRow(Section));
    QVERIFY2(program.WaitUntil([](const Shown &s) { return s.screen == QLatin1String("TNaukaForm"); }, 10000, &shown),
             qPrintable(shown.Describe()));
    const QString count = shown.Text(QStringLiteral("_info")).section(QLatin1Char('/'), 1).trimmed();
    const auto at = [&count](int n) { return QStringLiteral("%1 / %2").arg(n).arg(count); };
    QCOMPARE(shown.Text(QStringLiteral("_info")), at(1));
    const QString setName = QStringLiteral("B_znaki_ogolne.txt");
    const QList<int> questions = SetQuestions(folder.Read(QStringLiteral("Dane/Nauka/") + setName));
    QCOMPARE(QString::number(questions.size()), count);

    const auto expectMessage = [&](const QString &text, int closingByte) {
        Shown seen;
        QVERIFY2(program.WaitForMessage(text, 10000, &seen), qPrintable(seen.Describe()));
        QCOMPARE(seen.Message(), text);
        QVERIFY(keypad.Press(closingByte));
        QVERIFY(program.WaitForNoMessage());
    };
    const auto expectAt = [&](int n) {
        Shown seen;
        QVERIFY2(
            program.WaitUntil([&](const Shown &s) { return s.Text(QStringLiteral("_info")) == at(n); }, 10000, &seen),
            qPrintable(seen.Describe()));
    };

    // 3 marks A, 6 checks (the verdict closed by 6, OK); 8 reveals, and 6 then gives no verdict:
    // the marks are the program's.
    QVERIFY(keypad.Press(3));
    QVERIFY(keypad.Press(6));
    expectMessage(Verdict(IsRight(questions[0], QStringLiteral("a"))), 6);
    QVERIFY(keypad.Press(8));
    program.Shot(QStringLiteral("revealed"));
    QVERIFY(keypad.Press(6));
    QTest::qWait(500);
    QVERIFY(program.WaitForNoMessage());
    // 2 after the verdict moves on at once.
    QVERIFY(keypad.Press(2));
    expectAt(2);
    // 4 and 5 mark B and C; 2 on an unjudged question judges first (closed by 1), then moves;
    // after a wrong verdict the question stays with the right answers, and the next 2 moves.
    QVERIFY(keypad.Press(4));
    QVERIFY(keypad.Press(5));
    QVERIFY(keypad.Press(2));
    const bool bcRight = IsRight(questions[1], QStringLiteral("bc"));
    expectMessage(Verdict(bcRight), 1);
    if (!bcRight) {
        expectAt(2);
        QVERIFY(keypad.Press(2));
    }
    expectAt(3);
    // 1 goes back; nothing marked on 3: a skip, no verdict.
    QVERIFY(keypad.Press(1));
    expectAt(2);
    QVERIFY(program.WaitForNoMessage());
    // 7 is "Zmień dział": the section menu with the place kept.
    QVERIFY(keypad.Press(7));
    QVERIFY2(program.WaitUntil([](const Shown &s) { return s.screen == QLatin1String("TNaukaDzialMenuForm"); }, 10000,
                               &shown),
             qPrintable(shown.Describe()));
    QCOMPARE(shown.Text(QStringLiteral("_i%1").arg(Section)), at(2));
    {
        StoreAccess db = StoreAccess::Sqlite(folder.File(QStringLiteral("baza.db")));
        QCOMPARE(
            db.Scalar(QStringLiteral("SELECT pytanie FROM nauka WHERE user_id = 1 AND zestaw = ?"), {setName}).toInt(),
            2);
    }
    program.Click(Sizes::Frame, At::SectionRow(Section));
    QVERIFY(program.WaitUntil([](const Shown &s) { return s.screen == QLatin1String("TNaukaForm"); }));
    expectAt(2);

    // Line noise: bursts of bytes the keypad never sends, and a byte every millisecond.
    QByteArray noise(900, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char(i % 3 == 0 ? 0 : 9 + (i * 37) % 247);
    QVERIFY(keypad.Send(noise));
    QVERIFY(keypad.Trickle(char(0xFF), 1500));
    QTest::qWait(300);
    QVERIFY(program.Look());
    QVERIFY2(program.WaitUntil([&](const Shown &s) { return s.Text(QStringLiteral("_info")) == at(2); }, 3000, &shown)
                 && !shown.Find(QStringLiteral("TOskMessageForm")),
             qPrintable(shown.Describe()));
    // Three presses in one delivery: only the first acts (Sprawdź, one verdict, no move).
    QVERIFY(keypad.Send(QByteArray("\x06\x02\x02", 3)));
    expectMessage(Verdict(IsRight(questions[1], QString())), 6);
    expectAt(2);
    program.Shot(QStringLiteral("after-noise"));

    // Pulled out: the program neither spins nor stops answering the keyboard and the mouse.
    keypad.Unplug();
    QTest::qWait(500);
    const double before = CpuSeconds(program.Pid());
    QTest::qWait(2000);
    const double used = CpuSeconds(program.Pid()) - before;
    QVERIFY2(before >= 0 && used < 0.5, qPrintable(QStringLiteral("%1 s of processor in 2 s").arg(used)));
    program.Key(QStringLiteral("F2")); // the question was judged: on to 3
    expectAt(3);
    program.Click(Sizes::ExamScreen, At::LearnFirst); // Wstecz with nothing marked: a skip, no verdict
    expectAt(2);
    QVERIFY(program.WaitForNoMessage());
    program.Shot(QStringLiteral("after-unplug"));
    program.Click(Sizes::ExamScreen, At::LearnEndProgram);
    QVERIFY(program.WaitForEnd());
    QVERIFY2(program.EndedCleanly(), qPrintable(program.Output()));
}

QTEST_GUILESS_MAIN(TestKeypadLine)
#include "tst_keypadline.moc"
