// What becomes of a finished exam of today's form, without a window: printed or not, where the
// sheet is kept (the database under the organised exam with its points, verdict and form, the
// export folder, "Kopia", nowhere), the messages, the learner's data on the sheet, a template
// that cannot be read, a database from before the points, and one that another station keeps
// locked.
#include "Exam32ExamEnd.h"
#include "Exam32Fixture.h"
#include "Exam32Session.h"

#include <Clock.h>
#include <Cp1250.h>
#include <Database.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Exam32Fixture;

namespace {

const QString Floppy = QStringLiteral("Włóż czystą dyskietkę do napędu A. Następnie naciśnij przycisk OK.");
const QString FloppyFailed =
    QStringLiteral("Wystąpił błąd podczas zapisu danych na dyskietce. Dane zostaną zapisane w katalogu \"kopia\".");
const QString KopiaFailed = QStringLiteral("Wystąpił błąd podczas zapisu danych w katalogu \"kopia\".");

enum class Organised { None, Present, Refused };
enum class ExportFolder { Writable, Missing, NothingWritable };

// The screen as the end sees it: what it was told, what it printed, and what was kept at the
// moment the preview opened.
struct RecordingScreen : Exam32EndScreen
{
    QStringList told;
    QStringList printed;
    std::function<QString()> keptSoFar;
    QStringList keptWhenPrinting;
    int waits = 0;

    void Print(const QString &sheet) override
    {
        printed << sheet;
        keptWhenPrinting << (keptSoFar ? keptSoFar() : QString());
    }
    void Tell(const QString &, const QString &message) override { told << message; }
    void Waiting(bool waiting) override { waits += waiting ? 1 : 0; }
};

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// What a reader sees of a sheet: the tags, entities of spaces and white space taken out.
QString Visible(QString sheet)
{
    sheet.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    sheet.remove(QStringLiteral("&nbsp;"));
    return sheet.remove(QRegularExpression(QStringLiteral("\\s+")));
}

// A whole exam: basic questions 1..20 (right answer T), specialist 101..112 (right answer B);
// the fifth (3 points) left unanswered, the twelfth (2 points) answered N; every other right
// unless failing, when the first four (3 points each) are answered N too.
Exam32Outcome Outcome(bool failing = false)
{
    ManualClock clock(QDateTime(QDate(2007, 3, 5), QTime(14, 0)));
    Exam32Session session(WholeExam(), clock);
    session.Start();
    for (int i = 0; i < 32; ++i) {
        const bool basic = i < 20;
        clock.Advance(basic ? 20000 : 5000);
        session.Update();
        if (i == 11 || (failing && i < 4))
            session.Answer('N');
        else if (i != 4)
            session.Answer(basic ? 'T' : 'B');
        session.Next();
    }
    return Exam32Outcome::Of(session);
}

// A program folder with the delivered database and template, an export folder "dyskietka",
// a clock standing at 2007-03-05 14:15:30, seeded chance, and learner 1 Anna Nowak.
struct Bench
{
    QTemporaryDir dir;
    QString folder = dir.path() + QLatin1Char('/');
    ManualClock clock{QDateTime(QDate(2007, 3, 5), QTime(14, 15, 30))};
    std::unique_ptr<RandomSource> random = RandomSource::Seeded(2013);
    std::unique_ptr<Database> db;
    RecordingScreen screen;
    QString exportFolder = QStringLiteral("dyskietka");

    explicit Bench(int busyTimeoutMs = DatabaseSettings::kDefaultBusyTimeoutMs, const QStringList &droppedColumns = {})
    {
        const QString delivered = qEnvironmentVariable("VIALTO_PROGRAM_DIR");
        QFile::copy(delivered + QStringLiteral("baza.db"), folder + QStringLiteral("baza.db"));
        QFile(folder + QStringLiteral("baza.db")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QDir(folder).mkpath(QStringLiteral("Dane/Wydruki"));
        QFile::copy(delivered + QStringLiteral("Dane/Wydruki/B32.html"), TemplatePath());
        QDir(folder).mkpath(QStringLiteral("dyskietka"));
        DatabaseSettings settings = DatabaseSettings::Sqlite(folder + QStringLiteral("baza.db"));
        settings.busyTimeoutMs = busyTimeoutMs;
        {
            // A database of an earlier version, as the station finds it when it starts.
            Database older(settings);
            if (!older.Open())
                qFatal("database: %s", qPrintable(older.LastError()));
            for (const QString &column : droppedColumns) {
                QSqlQuery drop(older.Connection().Connection());
                if (!drop.exec(QStringLiteral("ALTER TABLE wyniki DROP COLUMN ") + column))
                    qFatal("cannot drop %s", qPrintable(column));
            }
        }
        db = std::make_unique<Database>(settings);
        if (!db->Open())
            qFatal("database: %s", qPrintable(db->LastError()));
        Exec(QStringLiteral("UPDATE uzytkownicy SET nazwisko = 'Nowak', imie = 'Anna', pesel = '44051401458', "
                            "rejestr = 'AB12' WHERE id = 1"));
        screen.keptSoFar = [this] { return Kept(); };
    }

    QString TemplatePath() const { return folder + QStringLiteral("Dane/Wydruki/B32.html"); }

    bool Exec(const QString &sql)
    {
        QSqlQuery query(db->Connection().Connection());
        return query.exec(sql);
    }

    QVariant Scalar(const QString &sql)
    {
        QSqlQuery query(db->Connection().Connection());
        return query.exec(sql) && query.next() ? query.value(0) : QVariant();
    }

    QStringList Sheets(const QString &subfolder) const
    {
        return QDir(folder + subfolder).entryList({QStringLiteral("*.weo")}, QDir::Files);
    }

    // Where sheets are now: "wyniki=n dyskietka=n Kopia=n".
    QString Kept()
    {
        return QStringLiteral("wyniki=%1 dyskietka=%2 Kopia=%3")
            .arg(Scalar(QStringLiteral("SELECT COUNT(*) FROM wyniki")).toInt())
            .arg(Sheets(QStringLiteral("dyskietka")).size())
            .arg(Sheets(QStringLiteral("Kopia")).size());
    }

    // Organised exam 3 "Marzec" with 7 participants set up in config.
    void OrganiseExam()
    {
        Exec(QStringLiteral("INSERT INTO lista_egzaminow (id, nazwa, uczestnikow) VALUES (3, 'Marzec', 7)"));
        Exec(QStringLiteral("UPDATE config SET egzamin_id = 3"));
    }

    Exam32EndReport End(const Exam32Outcome &outcome)
    {
        Exam32ExamEnd end(*db, {folder, exportFolder}, clock, *random, screen);
        return end.Keep(outcome, 1);
    }
};

} // namespace

Q_DECLARE_METATYPE(Organised)
Q_DECLARE_METATYPE(ExportFolder)
Q_DECLARE_METATYPE(Exam32EndReport::Kept)

class TestExam32ExamEnd : public QObject
{
    Q_OBJECT

private slots:
    void ends_data();
    void ends();
    void sheetShowsTheLearnerAndEveryQuestion();
    void unreadableTemplate_data();
    void unreadableTemplate();
    void databaseFromBeforeThePointsKeepsTheSheet();
    void heldLockWaitsOnce();
};

void TestExam32ExamEnd::ends_data()
{
    QTest::addColumn<Organised>("organised");
    QTest::addColumn<bool>("printing");
    QTest::addColumn<ExportFolder>("exportFolder");
    QTest::addColumn<Exam32EndReport::Kept>("kept");
    QTest::addColumn<QStringList>("told");

    const std::pair<Organised, const char *> organisedCases[] = {
        {Organised::None, "no organised exam"},
        {Organised::Present, "organised exam"},
        {Organised::Refused, "organised exam the database refuses"}};
    const std::pair<ExportFolder, const char *> folderCases[] = {{ExportFolder::Writable, "export folder writable"},
                                                                 {ExportFolder::Missing, "export folder missing"},
                                                                 {ExportFolder::NothingWritable, "nothing writable"}};
    for (const auto &[organised, organisedName] : organisedCases) {
        for (const bool printing : {true, false}) {
            for (const auto &[folder, folderName] : folderCases) {
                Exam32EndReport::Kept kept = Exam32EndReport::Kept::Database;
                QStringList told;
                if (organised != Organised::Present) {
                    told << Floppy;
                    kept = Exam32EndReport::Kept::ExportFolder;
                    if (folder != ExportFolder::Writable) {
                        told << FloppyFailed;
                        kept = Exam32EndReport::Kept::Fallback;
                    }
                    if (folder == ExportFolder::NothingWritable) {
                        told << KopiaFailed;
                        kept = Exam32EndReport::Kept::Lost;
                    }
                }
                QTest::addRow("%s, printing %s, %s", organisedName, printing ? "on" : "off", folderName)
                    << organised << printing << folder << kept << told;
            }
        }
    }
}

void TestExam32ExamEnd::ends()
{
    QFETCH(Organised, organised);
    QFETCH(bool, printing);
    QFETCH(ExportFolder, exportFolder);
    QFETCH(Exam32EndReport::Kept, kept);
    QFETCH(QStringList, told);
    Bench bench;
    if (organised != Organised::None)
        bench.OrganiseExam();
    if (organised == Organised::Refused)
        QVERIFY(bench.Exec(QStringLiteral("DROP TABLE wyniki")));
    QVERIFY(bench.Exec(QStringLiteral("UPDATE config SET wydruk = '%1'").arg(printing ? "yes" : "no ")));
    if (exportFolder != ExportFolder::Writable)
        bench.exportFolder = QStringLiteral("brak");
    if (exportFolder == ExportFolder::NothingWritable)
        WriteFile(bench.folder + QStringLiteral("Kopia"), "a file where the folder would be");

    const Exam32EndReport report = bench.End(Outcome());

    QCOMPARE(report.kept, kept);
    QCOMPARE(bench.screen.told, told);
    QCOMPARE(report.printed, printing);
    QCOMPARE(bench.screen.printed.size(), printing ? 1 : 0);
    QVERIFY(!report.standIn);
    QVERIFY(report.sheet.endsWith(QStringLiteral("</html>\r\n")));

    const QString where = bench.Kept();
    switch (kept) {
    case Exam32EndReport::Kept::Database:
        QCOMPARE(where, QStringLiteral("wyniki=1 dyskietka=0 Kopia=0"));
        QCOMPARE(bench.Scalar(QStringLiteral("SELECT uczestnikow FROM lista_egzaminow WHERE id = 3")).toInt(), 8);
        QCOMPARE(bench.Scalar(QStringLiteral("SELECT wynik FROM wyniki")).toString(), report.sheet);
        QCOMPARE(bench.Scalar(QStringLiteral("SELECT punkty FROM wyniki")).toInt(), 69);
        QCOMPARE(bench.Scalar(QStringLiteral("SELECT forma FROM wyniki")).toString(), QStringLiteral("2013"));
        QCOMPARE(bench.Scalar(QStringLiteral("SELECT zdany FROM wyniki")).toString().trimmed(), QStringLiteral("yes"));
        // The number of wrong answers belongs to the classic exam's verdict.
        QVERIFY(bench.Scalar(QStringLiteral("SELECT bledne FROM wyniki")).isNull());
        break;
    case Exam32EndReport::Kept::ExportFolder:
    case Exam32EndReport::Kept::Fallback: {
        const QString subfolder =
            kept == Exam32EndReport::Kept::ExportFolder ? QStringLiteral("dyskietka") : QStringLiteral("Kopia");
        QCOMPARE(bench.Sheets(subfolder).size(), 1);
        QCOMPARE(report.file, bench.folder + subfolder + QLatin1Char('/') + bench.Sheets(subfolder).first());
        QFile file(report.file);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(Cp1250::Decode(file.readAll()), report.sheet);
        break;
    }
    case Exam32EndReport::Kept::Lost:
        QVERIFY(report.file.isEmpty());
        QVERIFY(QFileInfo(bench.folder + QStringLiteral("Kopia")).isFile());
        break;
    }
    if (organised == Organised::Present)
        QCOMPARE(where, QStringLiteral("wyniki=1 dyskietka=0 Kopia=0"));
    else if (organised == Organised::Refused) // nothing counted for a result not stored
        QCOMPARE(bench.Scalar(QStringLiteral("SELECT uczestnikow FROM lista_egzaminow WHERE id = 3")).toInt(), 7);

    if (printing) {
        QCOMPARE(bench.screen.printed.first(), report.sheet);
        // Kept before the preview opened: what was there then is what is there now.
        QCOMPARE(bench.screen.keptWhenPrinting.first(), where);
    }
}

void TestExam32ExamEnd::sheetShowsTheLearnerAndEveryQuestion()
{
    Bench bench;
    bench.OrganiseExam();
    const Exam32EndReport report = bench.End(Outcome(true));
    QCOMPARE(report.kept, Exam32EndReport::Kept::Database);
    QCOMPARE(bench.Scalar(QStringLiteral("SELECT punkty FROM wyniki")).toInt(), 57);
    QCOMPARE(bench.Scalar(QStringLiteral("SELECT zdany FROM wyniki")).toString().trimmed(), QStringLiteral("no"));

    const QString visible = Visible(report.sheet);
    // The personal boxes as on the classic sheet, from the learner's row.
    for (const QString &shown : {QStringLiteral("AB12"), QStringLiteral("2007-03-05"), QStringLiteral("44051401458"),
                                 QStringLiteral("Nowak"), QStringLiteral("Anna")})
        QVERIFY2(visible.contains(shown), qPrintable(shown));
    // Each question's row was filled, and the sum and the time: none of their markers is left,
    // nor the first box of a personal field (boxes beyond a short value keep theirs).
    QVERIFY2(!report.sheet.contains(
                 QRegularExpression(QStringLiteral("<!-- (Q\\d+[NROWP]|SUMA|MAKS|CZAS|[RPNIK]1|D10) -->"))),
             qPrintable(report.sheet));
    QVERIFY(visible.contains(QStringLiteral("5.5P&mdash;TAK0/3")));
    QVERIFY(visible.contains(QStringLiteral("12.12PNIETAK0/2")));
    QVERIFY(visible.contains(QStringLiteral("32.112SBB1/1")));
    QVERIFY(report.sheet.contains(QStringLiteral("<!-- WNP -->")));  // the passed line stays hidden
    QVERIFY(!report.sheet.contains(QStringLiteral("<!-- WNN -->"))); // the failed line shows
}

void TestExam32ExamEnd::unreadableTemplate_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("binary") << "binary";
}

void TestExam32ExamEnd::unreadableTemplate()
{
    QFETCH(QString, kind);
    Bench bench;
    bench.OrganiseExam();
    QFile::remove(bench.TemplatePath());
    if (kind == QLatin1String("binary"))
        WriteFile(bench.TemplatePath(), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR<!-- SUMA -->", 29));

    const Exam32EndReport report = bench.End(Outcome());

    // Stored with its points and the participant counted, on the program's own sheet; the
    // learner is told once.
    QVERIFY(report.standIn);
    QCOMPARE(report.kept, Exam32EndReport::Kept::Database);
    QCOMPARE(bench.screen.told,
             QStringList{QStringLiteral("Nie można odczytać wzoru arkusza wyników Dane/Wydruki/B32.html. Wynik "
                                        "zostanie zapisany na arkuszu zastępczym.")});
    QCOMPARE(bench.Scalar(QStringLiteral("SELECT punkty FROM wyniki")).toInt(), 69);
    QCOMPARE(bench.Scalar(QStringLiteral("SELECT uczestnikow FROM lista_egzaminow WHERE id = 3")).toInt(), 8);
    const QString sheet = bench.Scalar(QStringLiteral("SELECT wynik FROM wyniki")).toString();
    QCOMPARE(sheet, report.sheet);
    for (const QString &part :
         {QStringLiteral("Nowak"), QStringLiteral("Anna"), QStringLiteral("44051401458"), QStringLiteral("2007-03-05"),
          QStringLiteral("<td>5.</td><td>5</td><td>P</td><td>&mdash;</td><td>TAK</td><td>0 / 3</td>"),
          QStringLiteral("<td>32.</td><td>112</td><td>S</td><td>B</td><td>B</td><td>1 / 1</td>"),
          QStringLiteral("Suma punktów: 69 / 74"), QStringLiteral("Wynik pozytywny")})
        QVERIFY2(sheet.contains(part), qPrintable(part));
    QCOMPARE(sheet.count(QStringLiteral("<tr><td>")), 32 + 5);
    QVERIFY(sheet.endsWith(QStringLiteral("</html>\r\n")));
    QVERIFY(!sheet.contains(QStringLiteral("PNG")));
}

void TestExam32ExamEnd::databaseFromBeforeThePointsKeepsTheSheet()
{
    // A station on a database not yet upgraded: the sheet and the verdict are stored, the
    // participant counted; the points stay on the sheet alone.
    Bench bench(DatabaseSettings::kDefaultBusyTimeoutMs, {QStringLiteral("punkty"), QStringLiteral("forma")});
    bench.OrganiseExam();
    const Exam32EndReport report = bench.End(Outcome());
    QCOMPARE(report.kept, Exam32EndReport::Kept::Database);
    QCOMPARE(bench.Scalar(QStringLiteral("SELECT wynik FROM wyniki")).toString(), report.sheet);
    QCOMPARE(bench.Scalar(QStringLiteral("SELECT zdany FROM wyniki")).toString().trimmed(), QStringLiteral("yes"));
    QCOMPARE(bench.Scalar(QStringLiteral("SELECT uczestnikow FROM lista_egzaminow WHERE id = 3")).toInt(), 8);
    QVERIFY(bench.screen.told.isEmpty());
}

void TestExam32ExamEnd::heldLockWaitsOnce()
{
    constexpr int TimeoutMs = 700;
    Bench bench(TimeoutMs);
    bench.OrganiseExam();
    QVERIFY(bench.Exec(QStringLiteral("UPDATE config SET wydruk = 'yes'")));
    // Another station holds the database's write lock for the whole end.
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(bench.folder + QStringLiteral("baza.db"));
        QVERIFY(other.open());
        QSqlQuery lock(other);
        QVERIFY(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));

        QElapsedTimer waited;
        waited.start();
        const Exam32EndReport report = bench.End(Outcome());
        const qint64 elapsed = waited.elapsed();

        QVERIFY(report.databaseBusy);
        QVERIFY2(elapsed < 2 * TimeoutMs, qPrintable(QString::number(elapsed)));
        QCOMPARE(report.kept, Exam32EndReport::Kept::Fallback);
        QCOMPARE(bench.screen.told, QStringList{FloppyFailed});
        // The room's configuration was read before the lock held the store up: it prints,
        // after the sheet is in "Kopia".
        QVERIFY(report.printed);
        QCOMPARE(bench.screen.keptWhenPrinting, QStringList{QStringLiteral("wyniki=0 dyskietka=0 Kopia=1")});
        QVERIFY(bench.screen.waits >= 1);
        QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    QCOMPARE(bench.Kept(), QStringLiteral("wyniki=0 dyskietka=0 Kopia=1"));
    QCOMPARE(bench.Scalar(QStringLiteral("SELECT uczestnikow FROM lista_egzaminow WHERE id = 3")).toInt(), 7);
}

QTEST_GUILESS_MAIN(TestExam32ExamEnd)
#include "tst_examend.moc"
