#include "Clock.h"
#include "Cp1250.h"
#include "DataFiles.h"
#include "Exam32Fixture.h"
#include "Exam32ResultSheet.h"

#include <QTest>

using namespace Exam32Fixture;

namespace {

const QDateTime Start(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC);

// The delivered template, as the program reads it.
QString deliveredTemplate()
{
    const auto bytes = DataFiles::Read(qEnvironmentVariable("VIALTO_PROGRAM_DIR") + "Dane/Wydruki/B32.html");
    return bytes ? Cp1250::Decode(*bytes) : QString();
}

// A whole exam (basic questions right with T, specialist with B) in which the first question
// is answered wrong, the second not at all, the 21st (specialist) right, and every other
// question as `others` says ('r' right, '-' none), each left at once.
Exam32Outcome exam(QChar others)
{
    ManualClock clock(Start);
    Exam32Session session(WholeExam(), clock);
    session.Start();
    for (int i = 0; i < 32; ++i) {
        const bool basic = i < 20;
        clock.Advance(basic ? 20000 : 5000);
        session.Update();
        const QChar how = i == 0 ? QChar('w') : i == 1 ? QChar('-') : i == 20 ? QChar('r') : others;
        if (how == 'w')
            session.Answer('N');
        else if (how == 'r')
            session.Answer(basic ? 'T' : 'B');
        session.Next();
    }
    return Exam32Outcome::Of(session);
}

QString row(int place, const QString &number, const QString &kind, const QString &given, const QString &right,
            const QString &points)
{
    QString cells = QStringLiteral("<td class=\"qh\" align=\"right\">%1.</td>").arg(place);
    for (const QString &cell : {number, kind, given, right, points})
        cells += QStringLiteral("<td class=\"qc\" align=\"center\">%1</td>").arg(cell);
    return QStringLiteral("<tr>") + cells + QStringLiteral("</tr>");
}

} // namespace

class TestExam32ResultSheet : public QObject
{
    Q_OBJECT

private slots:
    void everyQuestionHasItsRow();
    void sumTimeAndVerdict_data();
    void sumTimeAndVerdict();
};

void TestExam32ResultSheet::everyQuestionHasItsRow()
{
    const QString sheet = Exam32ResultSheet::Fill(deliveredTemplate(), exam('r'), "B");
    QVERIFY(sheet.contains(row(1, "1", "P", "NIE", "TAK", "0 / 3")));
    QVERIFY(sheet.contains(row(2, "2", "P", "&mdash;", "TAK", "0 / 3")));
    QVERIFY(sheet.contains(row(10, "10", "P", "TAK", "TAK", "3 / 3")));
    QVERIFY(sheet.contains(row(20, "20", "P", "TAK", "TAK", "1 / 1")));
    QVERIFY(sheet.contains(row(21, "101", "S", "B", "B", "3 / 3")));
    QVERIFY(sheet.contains(row(32, "112", "S", "B", "B", "1 / 1")));
    QVERIFY(!sheet.contains("<!-- Q"));
    // The personal data stays for the boxes' filler.
    QVERIFY(sheet.contains("<!-- N1 -->&nbsp;"));
    QVERIFY(sheet.contains("<!-- D10 -->&nbsp;"));
}

void TestExam32ResultSheet::sumTimeAndVerdict_data()
{
    QTest::addColumn<QChar>("others");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("verdict");
    // 74 less the two basic 3-point questions missed; 20 × 20 s and 12 × 5 s.
    QTest::newRow("passed") << QChar('r') << "68 / 74"
                            << "07:40"
                            << "WNP";
    QTest::newRow("failed") << QChar('-') << "3 / 74"
                            << "07:40"
                            << "WNN";
}

void TestExam32ResultSheet::sumTimeAndVerdict()
{
    QFETCH(QChar, others);
    QFETCH(QString, points);
    QFETCH(QString, time);
    QFETCH(QString, verdict);
    const QString sheet = Exam32ResultSheet::Fill(deliveredTemplate(), exam(others), "B<");
    QVERIFY(sheet.contains(QString("align=\"center\">%1</td>").arg(points)));
    QVERIFY(sheet.contains(QString("align=\"center\">%1</td>").arg(time)));
    QVERIFY(sheet.contains(QString("align=\"center\">B</td></tr>")));
    const QString other = verdict == "WNP" ? "WNN" : "WNP";
    QVERIFY(!sheet.contains("<!-- " + verdict + " -->"));
    QVERIFY(sheet.contains("<!-- " + other + " -->"));
}

QTEST_GUILESS_MAIN(TestExam32ResultSheet)
#include "tst_resultsheet.moc"
