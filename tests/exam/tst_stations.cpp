// Stations built one after the other in one process: each exam runs on the clock, printer and
// sound of its own station, so nothing of a station that has gone stays behind in a global.
#include "ExamFixture.h"

#include <QRegularExpression>

using namespace ExamTest;

namespace {

// The date boxes of a printed sheet, as the template's cells hold them once filled.
QString DateBoxes(const QDate &date)
{
    QString boxes;
    for (const QChar c : date.toString(QStringLiteral("yyyy-MM-dd")))
        boxes += QStringLiteral("<td class=\"box\">") + c + QStringLiteral("</td>");
    return boxes;
}

QString Plain(QString sheet)
{
    static const QRegularExpression layout(QStringLiteral(" (width|align|valign)=\"[^\"]*\""));
    return sheet.remove(layout);
}

} // namespace

class TestStations : public QObject
{
    Q_OBJECT

private slots:
    void eachStationPrintsOnItsOwnPrinterByItsOwnClock();
};

void TestStations::eachStationPrintsOnItsOwnPrinterByItsOwnClock()
{
    struct Run
    {
        RecordingPrinter printer;
        QDate date;
        QStringList played;
    };
    Run runs[2];
    runs[0].date = QDate(2007, 3, 5);
    runs[1].date = QDate(2011, 11, 30);

    for (Run &run : runs) {
        Options options;
        options.withDatabase = true;
        options.printer = &run.printer;
        Fixture fixture(options);
        fixture.clock.Set(QDateTime(run.date, QTime(9, 30)));
        QVERIFY(fixture.Exec(QStringLiteral("UPDATE config SET wydruk = 'yes'")));
        fixture.Main().DB().ConfigTable().Open();
        TEgzaminForm *exam = fixture.StartExam();
        QVERIFY(exam);
        Fixture::AnswerAll(*exam, {});
        Fixture::EndWithYes(*exam, 2);
        run.played = fixture.sound.played;
    }

    for (const Run &run : runs) {
        QCOMPARE(run.printer.printed.size(), 1);
        const QString sheet = Plain(QString::fromUtf8(run.printer.printed.first()));
        QVERIFY2(sheet.contains(DateBoxes(run.date)), qPrintable(run.date.toString()));
        QCOMPARE(run.played.size(), 1);
        QVERIFY(run.played.first().endsWith(QStringLiteral("Dane/dobrze.wav")));
    }
}

QTEST_MAIN(TestStations)
#include "tst_stations.moc"
