// What becomes of a finished exam, without a window: printed or not, where the sheet is kept
// (the database under the organised exam, the export folder, "Kopia", nowhere), the
// messages, the order of keeping and printing, a template that cannot be read, and a
// database another station keeps locked.
#include <Clock.h>
#include <Cp1250.h>
#include <Database.h>
#include <ExamEnd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <memory>

namespace {

const QString Floppy = QStringLiteral("Włóż czystą dyskietkę do napędu A. Następnie naciśnij przycisk OK.");
const QString FloppyFailed =
    QStringLiteral("Wystąpił błąd podczas zapisu danych na dyskietce. Dane zostaną zapisane w katalogu \"kopia\".");
const QString KopiaFailed = QStringLiteral("Wystąpił błąd podczas zapisu danych w katalogu \"kopia\".");

enum class Organised { None, Present, Refused };
enum class ExportFolder { Writable, Missing, NothingWritable, NotSet };

// The screen as the end sees it: what it was told, what it printed, and what was kept at the
// moment the preview opened.
struct RecordingScreen : ExamEndScreen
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

// A program folder with the delivered database and template, an export folder
// "dyskietka", a clock standing at 2007-03-05 14:15:30 and seeded chance.
struct Bench
{
    QTemporaryDir dir;
    QString folder = dir.path() + QLatin1Char('/');
    ManualClock clock{QDateTime(QDate(2007, 3, 5), QTime(14, 15, 30))};
    std::unique_ptr<RandomSource> random = RandomSource::Seeded(2007);
    std::unique_ptr<Database> db;
    RecordingScreen screen;
    QString exportFolder = QStringLiteral("dyskietka");

    explicit Bench(int busyTimeoutMs = DatabaseSettings::kDefaultBusyTimeoutMs)
    {
        const QString delivered = qEnvironmentVariable("VIALTO_PROGRAM_DIR");
        QFile::copy(delivered + QStringLiteral("baza.db"), folder + QStringLiteral("baza.db"));
        QFile(folder + QStringLiteral("baza.db")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QDir(folder).mkpath(QStringLiteral("Dane/Wydruki"));
        QFile::copy(delivered + QStringLiteral("Dane/Wydruki/B.html"), TemplatePath());
        QDir(folder).mkpath(QStringLiteral("dyskietka"));
        DatabaseSettings settings = DatabaseSettings::Sqlite(folder + QStringLiteral("baza.db"));
        settings.busyTimeoutMs = busyTimeoutMs;
        db = std::make_unique<Database>(settings);
        if (!db->Open())
            qFatal("database: %s", qPrintable(db->LastError()));
        Exec(QStringLiteral("UPDATE uzytkownicy SET nazwisko = 'Nowak', imie = 'Anna' WHERE id = 1"));
        screen.keptSoFar = [this] { return Kept(); };
    }

    QString TemplatePath() const { return folder + QStringLiteral("Dane/Wydruki/B.html"); }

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

    // 18 questions numbered 101 to 118, those listed wrong.
    static ExamOutcome Outcome(const QList<int> &wrong)
    {
        ExamOutcome outcome;
        outcome.userId = 1;
        outcome.setNumber = 4;
        outcome.finishedAt = QDateTime(QDate(2007, 3, 5), QTime(14, 40, 0));
        for (int n = 1; n <= 18; ++n) {
            outcome.questionNumbers << QString::number(100 + n);
            outcome.right.push_back(!wrong.contains(n));
        }
        return outcome;
    }

    ExamEndReport End(const ExamOutcome &outcome)
    {
        ExamEnd end(*db, {folder, exportFolder}, clock, *random, screen);
        end.RecordSet(outcome);
        return end.KeepResult(outcome);
    }
};

} // namespace

Q_DECLARE_METATYPE(Organised)
Q_DECLARE_METATYPE(ExportFolder)
Q_DECLARE_METATYPE(ExamEndReport::Kept)

class TestExamEnd : public QObject
{
    Q_OBJECT

private slots:
    void ends_data();
    void ends();
    void unreadableTemplate_data();
    void unreadableTemplate();
    void exportNeverReplacesAnOlderSheet();
    void heldLockWaitsOnce();
};

void TestExamEnd::ends_data()
{
    QTest::addColumn<Organised>("organised");
    QTest::addColumn<bool>("printing");
    QTest::addColumn<ExportFolder>("exportFolder");
    QTest::addColumn<ExamEndReport::Kept>("kept");
    QTest::addColumn<QStringList>("told");

    const std::pair<Organised, const char *> organisedCases[] = {
        {Organised::None, "no organised exam"},
        {Organised::Present, "organised exam"},
        {Organised::Refused, "organised exam the database refuses"}};
    const std::pair<ExportFolder, const char *> folderCases[] = {{ExportFolder::Writable, "export folder writable"},
                                                                 {ExportFolder::Missing, "export folder missing"},
                                                                 {ExportFolder::NothingWritable, "nothing writable"},
                                                                 {ExportFolder::NotSet, "no export folder set"}};
    for (const auto &[organised, organisedName] : organisedCases) {
        for (const bool printing : {true, false}) {
            for (const auto &[folder, folderName] : folderCases) {
                ExamEndReport::Kept kept = ExamEndReport::Kept::Database;
                QStringList told;
                if (organised != Organised::Present && folder == ExportFolder::NotSet) {
                    // At home: straight to Kopia, nothing asked and nothing to tell.
                    kept = ExamEndReport::Kept::Fallback;
                } else if (organised != Organised::Present) {
                    told << Floppy;
                    kept = ExamEndReport::Kept::ExportFolder;
                    if (folder != ExportFolder::Writable) {
                        told << FloppyFailed;
                        kept = ExamEndReport::Kept::Fallback;
                    }
                    if (folder == ExportFolder::NothingWritable) {
                        told << KopiaFailed;
                        kept = ExamEndReport::Kept::Lost;
                    }
                }
                QTest::addRow("%s, printing %s, %s", organisedName, printing ? "on" : "off", folderName)
                    << organised << printing << folder << kept << told;
            }
        }
    }
}

void TestExamEnd::ends()
{
    QFETCH(Organised, organised);
    QFETCH(bool, printing);
    QFETCH(ExportFolder, exportFolder);
    QFETCH(ExamEndReport::Kept, kept);
    QFETCH(QStringList, told);
    Bench bench;
    if (organised != Organised::None)
        bench.OrganiseExam();
    if (organised == Organised::Refused)
        QVERIFY(bench.Exec(QStringLiteral("DROP TABLE wyniki")));
    QVERIFY(bench.Exec(QStringLiteral("UPDATE config SET wydruk = '%1'").arg(printing ? "yes" : "no ")));
    if (exportFolder != ExportFolder::Writable)
        bench.exportFolder = exportFolder == ExportFolder::NotSet ? QString() : QStringLiteral("brak");
    if (exportFolder == ExportFolder::NothingWritable)
        WriteFile(bench.folder + QStringLiteral("Kopia"), "a file where the folder would be");

    const ExamEndReport report = bench.End(Bench::Outcome({2, 7, 11}));

    // A result the organised exam did not take is said last, with where its sheet went.
    if (organised == Organised::Refused) {
        told << ExamEnd::NotStoredMessage(report.file);
        QVERIFY(report.file.isEmpty() || told.last().contains(QDir::toNativeSeparators(report.file)));
    }
    QCOMPARE(report.kept, kept);
    QCOMPARE(bench.screen.told, told);
    QCOMPARE(report.printed, printing);
    QCOMPARE(bench.screen.printed.size(), printing ? 1 : 0);
    QVERIFY(!report.standIn);
    QVERIFY(report.sheet.contains(QStringLiteral("111 (&mdash;)")));
    QVERIFY(report.sheet.endsWith(QStringLiteral("</html>\r\n")));
    QCOMPARE(bench.Scalar(QStringLiteral("SELECT zestaw FROM egzamin WHERE user_id = 1 AND kategoria = 2")).toInt(), 4);

    const QString where = bench.Kept();
    if (organised != Organised::Refused) {
        const int stored = kept == ExamEndReport::Kept::Database ? 1 : 0;
        QCOMPARE(bench.Scalar(QStringLiteral("SELECT COUNT(*) FROM wyniki")).toInt(), stored);
    }
    switch (kept) {
    case ExamEndReport::Kept::Database:
        QCOMPARE(where, QStringLiteral("wyniki=1 dyskietka=0 Kopia=0"));
        QCOMPARE(bench.Scalar(QStringLiteral("SELECT uczestnikow FROM lista_egzaminow WHERE id = 3")).toInt(), 8);
        QCOMPARE(bench.Scalar(QStringLiteral("SELECT bledne FROM wyniki")).toInt(), 3);
        QCOMPARE(bench.Scalar(QStringLiteral("SELECT wynik FROM wyniki")).toString(), report.sheet);
        break;
    case ExamEndReport::Kept::ExportFolder:
        QCOMPARE(bench.Sheets(QStringLiteral("dyskietka")).size(), 1);
        QCOMPARE(report.file, bench.folder + QStringLiteral("dyskietka/") + bench.Sheets("dyskietka").first());
        break;
    case ExamEndReport::Kept::Fallback:
        QCOMPARE(bench.Sheets(QStringLiteral("Kopia")).size(), 1);
        QCOMPARE(report.file, bench.folder + QStringLiteral("Kopia/") + bench.Sheets("Kopia").first());
        break;
    case ExamEndReport::Kept::Lost:
        QVERIFY(report.file.isEmpty());
        QVERIFY(QFileInfo(bench.folder + QStringLiteral("Kopia")).isFile());
        break;
    }
    if (organised == Organised::Refused) // nothing counted for a result not stored
        QCOMPARE(bench.Scalar(QStringLiteral("SELECT uczestnikow FROM lista_egzaminow WHERE id = 3")).toInt(), 7);
    // The exam's answers are kept wherever the sheet went: with the result, or alone.
    QVERIFY(report.answersKept);
    QCOMPARE(
        bench.Scalar(QStringLiteral("SELECT COUNT(*) FROM odpowiedzi WHERE user_id = 1 AND forma = 'egzamin'")).toInt(),
        18);
    QCOMPARE(bench
                 .Scalar(QStringLiteral("SELECT COUNT(*) FROM odpowiedzi WHERE poprawna = 0 AND numer IN (102, 107, "
                                        "111)"))
                 .toInt(),
             3);

    if (printing) {
        QCOMPARE(bench.screen.printed.first(), report.sheet);
        // Kept before the preview opened: what was there then is what is there now.
        QCOMPARE(bench.screen.keptWhenPrinting.first(), where);
    }
}

void TestExamEnd::unreadableTemplate_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("16 MiB + 1") << "oversized";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("binary") << "binary";
}

void TestExamEnd::unreadableTemplate()
{
    QFETCH(QString, kind);
    Bench bench;
    bench.OrganiseExam();
    const QString path = bench.TemplatePath();
    QFile::remove(path);
    if (kind == QLatin1String("oversized"))
        WriteFile(path, QByteArray((16 << 20) + 1, ' '));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("binary"))
        WriteFile(path, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR<!-- _B_ -->", 28));

    const ExamEndReport report = bench.End(Bench::Outcome({1, 2, 3, 4}));

    // The result is stored with its numbers and the participant counted, on the program's
    // own sheet; the learner is told once.
    QVERIFY(report.standIn);
    QCOMPARE(report.kept, ExamEndReport::Kept::Database);
    QCOMPARE(bench.screen.told, QStringList{ExamEnd::NoTemplateMessage(QStringLiteral("Dane/Wydruki/B.html"))});
    QCOMPARE(bench.Scalar(QStringLiteral("SELECT bledne FROM wyniki")).toInt(), 4);
    QCOMPARE(bench.Scalar(QStringLiteral("SELECT zdany FROM wyniki")).toString().trimmed(), QStringLiteral("no"));
    QCOMPARE(bench.Scalar(QStringLiteral("SELECT uczestnikow FROM lista_egzaminow WHERE id = 3")).toInt(), 8);
    const QString sheet = bench.Scalar(QStringLiteral("SELECT wynik FROM wyniki")).toString();
    QCOMPARE(sheet, report.sheet);
    for (const QString &part : {QStringLiteral("Nowak"), QStringLiteral("Anna"), QStringLiteral("2007-03-05"),
                                QStringLiteral("101 (&mdash;)"), QStringLiteral("105 (+)"), QStringLiteral("118 (+)"),
                                QStringLiteral("Liczba odpowiedzi błędnych: 4"), QStringLiteral("Wynik negatywny")})
        QVERIFY2(sheet.contains(part), qPrintable(part));
    QVERIFY(sheet.endsWith(QStringLiteral("</html>\r\n")));
    QVERIFY(!sheet.contains(QStringLiteral("PNG")));
}

void TestExamEnd::exportNeverReplacesAnOlderSheet()
{
    // Two exams of one user ending in the same second draw the same number here (the same
    // seed): the second sheet takes the next number, the first stays as it was.
    Bench first;
    const ExamEndReport older = first.End(Bench::Outcome({}));
    Bench second;
    second.folder = first.folder;
    const ExamEndReport newer = second.End(Bench::Outcome({1, 2, 3}));
    QCOMPARE(first.Sheets(QStringLiteral("dyskietka")).size(), 2);
    QVERIFY(older.file != newer.file);
    QFile olderFile(older.file);
    QVERIFY(olderFile.open(QIODevice::ReadOnly));
    QCOMPARE(Cp1250::Decode(olderFile.readAll()), older.sheet);
    const QString name = QFileInfo(older.file).completeBaseName();
    const int number = name.section(QLatin1Char('_'), 2).toInt();
    QCOMPARE(QFileInfo(newer.file).fileName(), QStringLiteral("1_05032007141530_%1.weo").arg((number + 1) % 99));
}

void TestExamEnd::heldLockWaitsOnce()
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
        const ExamEndReport report = bench.End(Bench::Outcome({5}));
        const qint64 elapsed = waited.elapsed();

        QVERIFY(report.databaseBusy);
        QVERIFY(!report.setRecorded);
        QVERIFY2(elapsed < 2 * TimeoutMs, qPrintable(QString::number(elapsed)));
        QCOMPARE(report.kept, ExamEndReport::Kept::Fallback);
        QCOMPARE(bench.screen.told, QStringList{FloppyFailed});
        QVERIFY(!report.printed); // the room's configuration could not be read
        QVERIFY(bench.screen.waits >= 1);
        QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    QCOMPARE(bench.Kept(), QStringLiteral("wyniki=0 dyskietka=0 Kopia=1"));
    QCOMPARE(bench.Scalar(QStringLiteral("SELECT uczestnikow FROM lista_egzaminow WHERE id = 3")).toInt(), 7);
}

QTEST_GUILESS_MAIN(TestExamEnd)
#include "tst_examend.moc"
