// An exam room end to end, with the exam's own screens on the delivered template and
// database: vialto-admin enters the learner and opens the exam, the station configured for
// that learner ([Station] User) finishes an exam, and the tool lists, exports and erases.
// Also on a database not yet upgraded, where the exam still stores its result.
#include "ExamFixture.h"

#include <SheetRedaction.h>

#include <QProcess>
#include <QRegularExpression>

using namespace ExamTest;

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run Admin(const QString &folder, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("VIALTO_SETTINGS"));
    process.setProcessEnvironment(environment);
    process.start(qEnvironmentVariable("VIALTO_PROGRAM_DIR") + QStringLiteral("vialto-admin"),
                  QStringList{QStringLiteral("--program-folder"), folder} + arguments);
    Run run;
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString LastLine(const QString &text)
{
    return text.trimmed().section(QLatin1Char('\n'), -1).trimmed();
}

} // namespace

class TestAdminExamRoom : public QObject
{
    Q_OBJECT

private slots:
    void stationOfALearnerInAnOrganisedExam_data()
    {
        QTest::addColumn<bool>("upgraded");
        QTest::newRow("database of this version") << true;
        QTest::newRow("database not yet upgraded") << false;
    }

    void stationOfALearnerInAnOrganisedExam()
    {
        QFETCH(bool, upgraded);
        Options options;
        options.withDatabase = true;
        options.settings.stationUser = 2;
        Fixture fixture(options);
        QCOMPARE(fixture.Main().UserId(), 2);

        // The school's side, while the station stands on its main menu.
        const Run added = Admin(fixture.folder,
                                {"learners", "add", "--imie", "Żaneta", "--nazwisko", "Żółkiewska", "--pesel",
                                 "02070803628", "--rejestr", "Z-77"});
        QCOMPARE(added.exitCode, 0);
        QCOMPARE(LastLine(added.out), QStringLiteral("2"));
        const Run opened = Admin(fixture.folder, {"exam", "open", "Sala 1", "--date", "2007-03-05", "--time", "14:00"});
        QCOMPARE(opened.exitCode, 0);
        const int exam = LastLine(opened.out).toInt();
        // The tool upgrades the database it opens; a database from before has no numbers.
        if (!upgraded)
            QVERIFY(fixture.Exec(QStringLiteral("ALTER TABLE wyniki DROP COLUMN zdany"))
                    && fixture.Exec(QStringLiteral("ALTER TABLE wyniki DROP COLUMN bledne")));

        // The station's exam: three wrong answers.
        TEgzaminForm *screen = fixture.StartExam();
        QVERIFY(screen);
        Fixture::AnswerAll(*screen, {4, 7, 9});
        Fixture::EndWithYes(*screen, 1);
        QVERIFY(fixture.unanswered.isEmpty());
        QVERIFY(QDir(fixture.folder + QStringLiteral("dyskietka")).isEmpty()); // stored, not exported

        QCOMPARE(fixture.Scalar(QStringLiteral("SELECT user_id FROM wyniki")).toInt(), 2);
        QCOMPARE(fixture.Scalar(QStringLiteral("SELECT egzamin_id FROM wyniki")).toInt(), exam);
        const QString sheet = fixture.Scalar(QStringLiteral("SELECT wynik FROM wyniki")).toString();
        const QString visible = SheetRedaction::VisibleText(sheet);
        for (const QString &shown : {QStringLiteral("Z-77"), QStringLiteral("02070803628"),
                                     QStringLiteral("Żółkiewska"), QStringLiteral("Żaneta")})
            QVERIFY2(visible.contains(shown), qPrintable(visible));

        const Run results = Admin(fixture.folder, {"results", "list", "--exam", QString::number(exam)});
        QCOMPARE(results.exitCode, 0);
        const QString expected = upgraded ? QStringLiteral("3 +negatywny") : QStringLiteral("\\? +nieznany");
        QVERIFY2(
            results.out.contains(QRegularExpression(
                QStringLiteral("\\n%1 +2 +Żaneta +Żółkiewska +2007-03-05 14:15:30 +%2\\n").arg(exam).arg(expected))),
            qPrintable(results.out));
        QVERIFY(Admin(fixture.folder, {"exam", "list"}).out.contains(QRegularExpression(" Sala 1 +1 +tak\\n")));

        // The learner's erasure reaches the sheet the exam made.
        QCOMPARE(Admin(fixture.folder, {"learners", "forget", "2"}).exitCode, 0);
        const QString erased =
            SheetRedaction::VisibleText(fixture.Scalar(QStringLiteral("SELECT wynik FROM wyniki")).toString());
        for (const QString &gone : {QStringLiteral("Z-77"), QStringLiteral("02070803628"), QStringLiteral("Żółkiewska"),
                                    QStringLiteral("Żaneta")})
            QVERIFY2(!erased.contains(gone), qPrintable(erased));
        QVERIFY(erased.contains(QStringLiteral("2007-03-05")));
        QCOMPARE(Admin(fixture.folder, {"results", "list"}).out.count(QLatin1Char('\n')), 2);
    }
};

QTEST_MAIN(TestAdminExamRoom)
#include "tst_admin_examroom.moc"
