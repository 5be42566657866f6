// vialto-admin on a school's database, on the engine of this run (VIALTO_TEST_ENGINE):
// learners, refusals, an organised exam with two stations and its exports, erasing a
// learner's personal data, the schema upgrade, progress and the station's learner.

#include "AdminFixture.h"
#include "PrintedPdf.h"
#include "SmallDisk.h"

#include <Database.h>
#include <InstallationSettings.h>
#include <MainDB.h>
#include <PageCheck.h>
#include <SheetRedaction.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// The learner's exam of 18 questions numbered from first, the listed positions answered
// wrongly.
SheetData Exam(const QString &rejestr, const QString &pesel, const QString &nazwisko, const QString &imie, int first,
               const QList<int> &wrong)
{
    SheetData exam{rejestr, pesel, nazwisko, imie, QDate(2025, 6, 2), {}, {}};
    for (int n = 1; n <= 18; ++n) {
        exam.numbers << QString::number(first + n);
        exam.right << !wrong.contains(n);
    }
    return exam;
}

const SheetData kJan = Exam(QStringLiteral("AB1234"), QStringLiteral("44051401458"), QStringLiteral("Kowalski"),
                            QStringLiteral("Jan"), 100, {7});
const SheetData kZaneta = Exam(QStringLiteral("Z-77"), QStringLiteral("02070803628"), QStringLiteral("Żółkiewska"),
                               QStringLiteral("Żaneta"), 200, {1, 2, 3, 18});

QString LastLine(const QString &text)
{
    return text.trimmed().section(QLatin1Char('\n'), -1).trimmed();
}

QString WithoutSpace(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s+")));
}

QString RunProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A row of a CSV text, fields split at the separator outside quotes.
QStringList CsvFields(const QString &line, QChar separator = QLatin1Char(','))
{
    QStringList fields{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('"')) {
            if (quoted && i + 1 < line.size() && line[i + 1] == QLatin1Char('"'))
                fields.last() += c, ++i;
            else
                quoted = !quoted;
        } else if (c == separator && !quoted) {
            fields << QString();
        } else {
            fields.last() += c;
        }
    }
    return fields;
}

} // namespace

class TestAdminTool : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<StoreTestDatabase> m_db;
    std::unique_ptr<AdminProgramFolder> m_folder;
    std::unique_ptr<MainDB> m_reader;

    QSqlDatabase Connection() const { return m_reader->Connection(); }

    int AddLearner(const SheetData &data)
    {
        const ToolRun run =
            m_folder->Admin({QStringLiteral("learners"), QStringLiteral("add"), QStringLiteral("--imie"), data.imie,
                             QStringLiteral("--nazwisko"), data.nazwisko, QStringLiteral("--pesel"), data.pesel,
                             QStringLiteral("--rejestr"), data.rejestr});
        if (run.exitCode != 0)
            qWarning("%s", qPrintable(run.err));
        return run.exitCode == 0 ? LastLine(run.out).toInt() : 0;
    }

    // A station that finishes an exam of the learner as the exam does: the sheet and its
    // numbers under the organised exam of config.
    static bool FinishExam(Database &station, int userId, const SheetData &data)
    {
        station.ConfigTable().First();
        const int egzaminId = station.ConfigTable().AsInteger(QStringLiteral("egzamin_id"));
        return station.StoreExamResult(egzaminId, userId, QDateTime(data.date, QTime(8, 30)),
                                       FillSheet(DeliveredTemplate(), data), data.Wrong(), data.Wrong() <= 2);
    }

    QByteArray SqliteBytes() const
    {
        if (m_db->Settings().engine != DatabaseEngine::Sqlite)
            return {};
        QFile file(m_db->Settings().sqliteFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void RefuseUpdatesOf(const QString &table)
    {
        if (m_db->Settings().engine == DatabaseEngine::Sqlite) {
            QVERIFY(m_db->Exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE UPDATE ON %1 "
                                              "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                   .arg(table)));
        } else {
            QVERIFY(m_db->Exec(QStringLiteral("CREATE OR REPLACE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql "
                                              "AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$")));
            QVERIFY(m_db->Exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE UPDATE ON %1 FOR EACH ROW "
                                              "EXECUTE FUNCTION refuse()")
                                   .arg(table)));
        }
    }

private slots:
    void init()
    {
        STORE_REQUIRE_ENGINE();
        m_db = std::make_unique<StoreTestDatabase>();
        QVERIFY2(m_db->IsReady(), qPrintable(m_db->Error()));
        m_folder = std::make_unique<AdminProgramFolder>(*m_db);
        m_reader = std::make_unique<MainDB>(m_db->Settings());
        QVERIFY(m_reader->Open());
    }

    void cleanup()
    {
        m_reader.reset();
        m_folder.reset();
        m_db.reset();
    }

    void everyCommandHasItsHelp_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("usage");
        QTest::newRow("tool") << QStringList{"--help"} << QStringLiteral("POLECENIE");
        QTest::newRow("learners") << QStringList{"learners", "--help"} << QStringLiteral("learners POLECENIE");
        QTest::newRow("exam") << QStringList{"exam", "-h"} << QStringLiteral("exam POLECENIE");
        QTest::newRow("results") << QStringList{"results", "--help"} << QStringLiteral("results POLECENIE");
        for (const char *command : {"learners list", "learners add", "learners edit", "learners show",
                                    "learners forget", "exam open", "exam close", "exam list", "print", "print test",
                                    "results list", "results export", "results import", "progress", "station"})
            QTest::newRow(command) << (QString::fromLatin1(command).split(' ') << "--help")
                                   << QString::fromLatin1(command);
    }

    // Help is a success; it goes to the terminal in UTF-8 and changes nothing.
    void everyCommandHasItsHelp()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, usage);
        const QStringList before = Rows(Connection());
        const ToolRun run = m_folder->Admin(arguments);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith(QStringLiteral("Użycie: vialto-admin [--program-folder KATALOG] ") + usage),
                 qPrintable(run.out));
        QCOMPARE(Rows(Connection()), before);
    }

    void commandLinesNotUnderstood_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("unknown command") << QStringList{"learners", "drop", "2"};
        QTest::newRow("group alone") << QStringList{"results"};
        QTest::newRow("unknown option") << QStringList{"learners", "add", "--name", "Jan"};
        QTest::newRow("id not a number") << QStringList{"learners", "show", "dwa"};
        QTest::newRow("print neither on nor off") << QStringList{"print", "tak"};
        QTest::newRow("export without format") << QStringList{"results", "export", "--exam", "1", "out.csv"};
        QTest::newRow("export format") << QStringList{"results", "export", "--exam", "1", "--format", "xls", "o"};
        QTest::newRow("separator of a tab")
            << QStringList{"results", "export", "--exam", "1", "--format", "csv", "--separator", "\t", "o"};
        QTest::newRow("separator for xlsx")
            << QStringList{"results", "export", "--exam", "1", "--format", "xlsx", "--separator", ";", "o"};
        QTest::newRow("import without exam") << QStringList{"results", "import", "2_02062025083000_5.weo"};
        QTest::newRow("exam date") << QStringList{"exam", "open", "Sala", "--date", "2025-02-30"};
        QTest::newRow("exam time") << QStringList{"exam", "open", "Sala", "--time", "25:00"};
        QTest::newRow("edit nothing") << QStringList{"learners", "edit", "1"};
        QTest::newRow("station without user") << QStringList{"station"};
    }

    void commandLinesNotUnderstood()
    {
        QFETCH(QStringList, arguments);
        const QStringList before = Rows(Connection());
        const ToolRun run = m_folder->Admin(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.startsWith(QStringLiteral("vialto-admin: ")) && run.err.contains(QStringLiteral("Użycie:")),
                 qPrintable(run.err));
        QCOMPARE(Rows(Connection()), before);
    }

    // A learner added, changed and shown, with the Polish captions and letters in UTF-8.
    void learnersAreAddedEditedAndListed()
    {
        const int jan = AddLearner(kJan);
        const int zaneta = AddLearner(kZaneta);
        QCOMPARE(jan, 2);
        QCOMPARE(zaneta, 3);
        const ToolRun noPesel =
            m_folder->Admin({"learners", "add", "--imie", "Ola", "--nazwisko", "Bez Numeru", "--pesel", ""});
        QCOMPARE(noPesel.exitCode, 0);
        QCOMPARE(LastLine(noPesel.out), QStringLiteral("4"));

        QCOMPARE(m_folder->Admin({"learners", "edit", "3", "--rejestr", "  Z-78 "}).exitCode, 0);
        // A learner's own register number given again is not a second use of it.
        QCOMPARE(m_folder->Admin({"learners", "edit", "2", "--rejestr", "AB1234", "--imie", "Jan"}).exitCode, 0);
        const ToolRun list = m_folder->Admin({"learners", "list"});
        QCOMPARE(list.exitCode, 0);
        const QStringList lines = list.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 5);
        for (const char *caption : {"Numer ID", "Imię", "Nazwisko", "PESEL", "Nr rejestru"})
            QVERIFY2(lines[0].contains(caption), qPrintable(lines[0]));
        QVERIFY(list.out.contains(QStringLiteral("Żółkiewska")));
        QVERIFY(list.out.contains(QStringLiteral("Z-78")));
        QVERIFY(list.out.contains(QStringLiteral("44051401458")));

        const ToolRun show = m_folder->Admin({"learners", "show", "3"});
        QCOMPARE(show.exitCode, 0);
        for (const QString &line : {QStringLiteral("Imię: Żaneta"), QStringLiteral("Nazwisko: Żółkiewska"),
                                    QStringLiteral("PESEL: 02070803628"), QStringLiteral("Nr rejestru: Z-78"),
                                    QStringLiteral("Zapisane wyniki: 0")})
            QVERIFY2(show.out.contains(line), qPrintable(show.out));

        // What the program reads of the learner: entered today, visible.
        Database station(m_db->Settings());
        QVERIFY(station.Open());
        QVERIFY(station.UzytkownicyTable().Locate(QStringLiteral("id"), zaneta));
        QCOMPARE(station.UzytkownicyTable().AsText(QStringLiteral("login")), QStringLiteral("Żaneta Żółkiewska"));
        QCOMPARE(station.UzytkownicyTable().Value(QStringLiteral("data_zalozenia")).toString(),
                 QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(station.UzytkownicyTable().AsText(QStringLiteral("widoczny")), QStringLiteral("yes"));
        QVERIFY(station.UzytkownicyTable().Locate(QStringLiteral("id"), 4));
        QVERIFY(station.UzytkownicyTable().Value(QStringLiteral("pesel")).isNull());
    }

    void refusalsChangeNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        const QString longName(51, QChar(0x0105)); // "ą" 51 times: characters, not bytes, count
        QTest::newRow("PESEL check digit") << QStringList{"learners", "add", "--imie", "Jan", "--pesel", "44051401459"}
                                           << QStringLiteral("PESEL (--pesel): cyfra kontrolna");
        QTest::newRow("PESEL 29 February 1999")
            << QStringList{"learners", "add", "--pesel", "99022900007"} << QStringLiteral("PESEL (--pesel)");
        QTest::newRow("PESEL born in 2104")
            << QStringList{"learners", "add", "--pesel", "04410100008"} << QStringLiteral("PESEL (--pesel)");
        QTest::newRow("PESEL of ten digits")
            << QStringList{"learners", "edit", "2", "--pesel", "4405140145"} << QStringLiteral("PESEL (--pesel)");
        QTest::newRow("first name of 51") << QStringList{"learners", "add", "--imie", longName}
                                          << QStringLiteral("Imię (--imie): najwyżej 14 znaków");
        // A character beyond the first plane is two UTF-16 units and one character.
        QString pairs;
        for (int i = 0; i < 51; ++i)
            pairs += QString::fromUcs4(U"\U0001F697");
        QTest::newRow("first name of 51 pairs")
            << QStringList{"learners", "add", "--imie", pairs} << QStringLiteral("najwyżej 14 znaków");
        QTest::newRow("first name of 15 pairs")
            << QStringList{"learners", "add", "--imie", pairs.left(30)} << QStringLiteral("podano 15;");
        QTest::newRow("exam name of 31 pairs")
            << QStringList{"exam", "open", pairs.left(62)} << QStringLiteral("najwyżej 30 znaków, podano 31;");
        QTest::newRow("surname of 71") << QStringList{"learners", "edit", "2", "--nazwisko", QString(71, 'x')}
                                       << QStringLiteral("Nazwisko (--nazwisko)");
        QTest::newRow("register number of 31") << QStringList{"learners", "add", "--rejestr", QString(31, '7')}
                                               << QStringLiteral("Nr rejestru (--rejestr)");
        // The result sheet has boxes for 14 letters of the first name, 21 of the surname and 6
        // of the register number: a longer value would be cut off on every sheet.
        QTest::newRow("first name beyond the sheet")
            << QStringList{"learners", "add", "--nazwisko", "Nowak", "--imie", QString(15, 'a')}
            << QStringLiteral("Imię (--imie): najwyżej 14 znaków (tyle kratek ma arkusz wyników), podano 15;");
        QTest::newRow("surname beyond the sheet")
            << QStringList{"learners", "edit", "2", "--nazwisko", QString(22, QChar(0x017C))}
            << QStringLiteral("Nazwisko (--nazwisko): najwyżej 21 znaków");
        QTest::newRow("register number beyond the sheet")
            << QStringList{"learners", "add", "--nazwisko", "Nowak", "--rejestr", "AB12345"}
            << QStringLiteral("Nr rejestru (--rejestr): najwyżej 6 znaków");
        QTest::newRow("learner without a surname")
            << QStringList{"learners", "add", "--imie", "Ola"} << QStringLiteral("Nazwisko (--nazwisko): kursant musi");
        QTest::newRow("surname of spaces") << QStringList{"learners", "add", "--nazwisko", "   "}
                                           << QStringLiteral("Nazwisko (--nazwisko): kursant musi");
        QTest::newRow("surname emptied") << QStringList{"learners", "edit", "2", "--nazwisko", ""}
                                         << QStringLiteral("Nazwisko (--nazwisko): kursant musi");
        QTest::newRow("register number used twice, add")
            << QStringList{"learners", "add", "--nazwisko", "Nowak", "--rejestr", " AB1234 "}
            << QStringLiteral("Nr rejestru (--rejestr): numer „AB1234” ma już kursant nr 2");
        QTest::newRow("register number used twice, edit")
            << QStringList{"learners", "edit", "1", "--rejestr", "AB1234"}
            << QStringLiteral("Nr rejestru (--rejestr): numer „AB1234” ma już kursant nr 2");
        QTest::newRow("line break in a name")
            << QStringList{"learners", "add", "--imie", "Jan\nDELETE"} << QStringLiteral("Imię (--imie)");
        QTest::newRow("edit unknown") << QStringList{"learners", "edit", "99", "--imie", "Jan"}
                                      << QStringLiteral("nie ma kursanta nr 99");
        QTest::newRow("show unknown") << QStringList{"learners", "show", "99"} << QStringLiteral("nr 99");
        QTest::newRow("forget unknown") << QStringList{"learners", "forget", "99"} << QStringLiteral("nr 99");
        QTest::newRow("progress unknown") << QStringList{"progress", "99"} << QStringLiteral("nr 99");
        QTest::newRow("station unknown") << QStringList{"station", "--user", "99"} << QStringLiteral("nr 99");
        QTest::newRow("exam name of 31") << QStringList{"exam", "open", QString(31, 'S')}
                                         << QStringLiteral("Nazwa: najwyżej 30 znaków");
        QTest::newRow("results of unknown exam")
            << QStringList{"results", "list", "--exam", "99"} << QStringLiteral("nr 99");
        QTest::newRow("export of unknown exam")
            << QStringList{"results", "export", "--exam", "99", "--format", "csv", "wyniki.csv"}
            << QStringLiteral("nr 99");
    }

    // Each refusal names what it refuses and leaves the database (for SQLite its very
    // bytes) and the settings file as they were.
    void refusalsChangeNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        QCOMPARE(AddLearner(kJan), 2);
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO lista_egzaminow (nazwa, uczestnikow) VALUES ('Sala', 0)")));
        const QStringList rows = Rows(Connection());
        const QByteArray bytes = SqliteBytes();
        QFile ini(m_folder->Path() + QStringLiteral("vialto.ini"));
        const QByteArray iniBefore = ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray("<none>");
        ini.close();

        const ToolRun run = m_folder->Admin(arguments);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith(QStringLiteral("vialto-admin: ")) && run.err.contains(named), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        QCOMPARE(Rows(Connection()), rows);
        QCOMPARE(SqliteBytes(), bytes);
        QCOMPARE(ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray("<none>"), iniBefore);
        QVERIFY(!QFile::exists(m_folder->Path() + QStringLiteral("wyniki.csv")));
    }

    // A statement refused half-way through a command rolls back what the command had done.
    void failureInTheMiddleChangesNothing_data()
    {
        QTest::addColumn<QString>("refusing");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("forget: sheets cleaned, the learner's row refused")
            << QStringLiteral("uzytkownicy") << QStringList{"learners", "forget", "2"};
        QTest::newRow("exam open: exam added, config refused")
            << QStringLiteral("config") << QStringList{"exam", "open", "Sala 2"};
    }

    void failureInTheMiddleChangesNothing()
    {
        QFETCH(QString, refusing);
        QFETCH(QStringList, arguments);
        QCOMPARE(AddLearner(kJan), 2);
        QVERIFY(m_db->Exec(QStringLiteral("UPDATE config SET egzamin_id = 1")));
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO lista_egzaminow (nazwa, uczestnikow) VALUES ('Sala 1', 0)")));
        Database station(m_db->Settings());
        QVERIFY(station.Open());
        QVERIFY(FinishExam(station, 2, kJan));
        RefuseUpdatesOf(refusing);
        const QStringList rows = Rows(Connection());

        const ToolRun run = m_folder->Admin(arguments);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("refused")), qPrintable(run.err));
        QCOMPARE(Rows(Connection()), rows);
    }

    // exam open, two stations finishing exams into it, then the listings and every export.
    void organisedExamWithTwoStations()
    {
        const int jan = AddLearner(kJan);
        const int zaneta = AddLearner(kZaneta);
        const ToolRun opened =
            m_folder->Admin({"exam", "open", "Sala 1 – rano", "--date", "2025-06-02", "--time", "8:00"});
        QCOMPARE(opened.exitCode, 0);
        const int exam = LastLine(opened.out).toInt();
        QVERIFY(exam >= 1);
        QCOMPARE(m_db->Scalar(QStringLiteral("SELECT egzamin_id FROM config")).toInt(), exam);
        QCOMPARE(m_db->Scalar(QStringLiteral("SELECT egzamin_str FROM config")).toString(),
                 QStringLiteral("Sala 1 – rano"));

        Database first(m_db->Settings());
        Database second(m_db->Settings());
        QVERIFY(first.Open() && second.Open());
        QVERIFY(FinishExam(first, jan, kJan));
        QVERIFY(FinishExam(second, zaneta, kZaneta));

        const ToolRun exams = m_folder->Admin({"exam", "list"});
        QCOMPARE(exams.exitCode, 0);
        QVERIFY2(exams.out.contains(QRegularExpression(
                     QStringLiteral("Numer ID +Data +Godzina +Nazwa +Uczestników +Bieżący\n%1 +2025-06-02 +08:00 +"
                                    "Sala 1 – rano +2 +tak\n")
                         .arg(exam))),
                 qPrintable(exams.out));

        for (const QStringList &arguments :
             {QStringList{"results", "list"}, QStringList{"results", "list", "--exam", QString::number(exam)}}) {
            const ToolRun results = m_folder->Admin(arguments);
            QCOMPARE(results.exitCode, 0);
            const QStringList lines = results.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QCOMPARE(lines.size(), 3);
            QVERIFY2(
                lines[1].contains(QRegularExpression(
                    QStringLiteral("^%1 +%2 +Jan +Kowalski +2025-06-02 08:30:00 +1 +pozytywny$").arg(exam).arg(jan))),
                qPrintable(lines[1]));
            QVERIFY2(lines[2].contains(QRegularExpression(
                         QStringLiteral("^%1 +%2 +Żaneta +Żółkiewska +2025-06-02 08:30:00 +4 +negatywny$")
                             .arg(exam)
                             .arg(zaneta))),
                     qPrintable(lines[2]));
        }

        QTemporaryDir out;
        const QString csvFile = out.filePath(QStringLiteral("wyniki.csv"));
        QCOMPARE(m_folder->Admin({"results", "export", "--exam", QString::number(exam), "--format", "csv", csvFile})
                     .exitCode,
                 0);
        QFile csv(csvFile);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray csvBytes = csv.readAll();
        QVERIFY(csvBytes.startsWith("\xEF\xBB\xBF"));
        const QStringList csvLines =
            QString::fromUtf8(csvBytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(csvLines.size(), 3);
        const QStringList headings = CsvFields(csvLines[0]);
        QCOMPARE(headings,
                 QStringList({"Numer ID", "Egzamin", "Kursant", "Imię", "Nazwisko", "PESEL", "Nr rejestru",
                              "Data i godzina", "Błędne odpowiedzi", "Wynik", "Punkty", "Forma"}));
        const QStringList janRow = CsvFields(csvLines[1]);
        const QStringList zanetaRow = CsvFields(csvLines[2]);
        QCOMPARE(janRow.size(), headings.size());
        QCOMPARE(janRow.mid(1),
                 QStringList({QString::number(exam), QString::number(jan), "Jan", "Kowalski", "44051401458", "AB1234",
                              "2025-06-02 08:30:00", "1", "pozytywny", "", ""}));
        QCOMPARE(zanetaRow.mid(3),
                 QStringList(
                     {"Żaneta", "Żółkiewska", "02070803628", "Z-77", "2025-06-02 08:30:00", "4", "negatywny", "", ""}));

        // For spreadsheets of Polish settings: semicolons, the same fields.
        const QString semicolonFile = out.filePath(QStringLiteral("wyniki-sredniki.csv"));
        QCOMPARE(m_folder
                     ->Admin({"results", "export", "--exam", QString::number(exam), "--format", "csv", "--separator",
                              ";", semicolonFile})
                     .exitCode,
                 0);
        QFile semicolons(semicolonFile);
        QVERIFY(semicolons.open(QIODevice::ReadOnly));
        const QStringList semicolonLines =
            QString::fromUtf8(semicolons.readAll().mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(CsvFields(semicolonLines[0], QLatin1Char(';')), headings);
        QCOMPARE(CsvFields(semicolonLines[2], QLatin1Char(';')), zanetaRow);

        // The workbook as a spreadsheet program reads it: PESEL, register number and date are
        // text (the leading zero kept), the counts are numbers.
        const QString xlsxFile = out.filePath(QStringLiteral("wyniki.xlsx"));
        const ToolRun xlsx =
            m_folder->Admin({"results", "export", "--exam", QString::number(exam), "--format", "xlsx", xlsxFile});
        QVERIFY2(xlsx.exitCode == 0, qPrintable(xlsx.err));
        const QString cells =
            RunProgram(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-c"),
                        QStringLiteral("import openpyxl, sys\n"
                                       "for row in openpyxl.load_workbook(sys.argv[1]).active.iter_rows():\n"
                                       "    print('|'.join('%s:%s' % (c.data_type, c.value) for c in row))\n"),
                        xlsxFile});
        const QStringList rows = cells.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0],
                 QStringLiteral("s:Numer ID|s:Egzamin|s:Kursant|s:Imię|s:Nazwisko|s:PESEL|s:Nr rejestru|"
                                "s:Data i godzina|s:Błędne odpowiedzi|s:Wynik|s:Punkty|s:Forma"));
        // A classic exam's row leaves the points and the form of today's exam form empty.
        QCOMPARE(rows[2].section(QLatin1Char('|'), 1, 9),
                 QStringLiteral("n:%1|n:%2|s:Żaneta|s:Żółkiewska|s:02070803628|s:Z-77|s:2025-06-02 08:30:00|n:4|"
                                "s:negatywny")
                     .arg(exam)
                     .arg(zaneta));

        const QString htmlFile = out.filePath(QStringLiteral("wyniki.html"));
        QCOMPARE(m_folder->Admin({"results", "export", "--exam", QString::number(exam), "--format", "html", htmlFile})
                     .exitCode,
                 0);
        QFile html(htmlFile);
        QVERIFY(html.open(QIODevice::ReadOnly));
        const QString htmlText = QString::fromUtf8(html.readAll());
        QCOMPARE(htmlText.count(QStringLiteral("class=\"vialto-arkusz\"")), 2);
        QCOMPARE(htmlText.count(QStringLiteral("page-break-after: always")), 1);
        const QString visible = SheetRedaction::VisibleText(htmlText);
        QVERIFY(visible.contains(QStringLiteral("Kowalski")) && visible.contains(QStringLiteral("Żółkiewska")));

        const QString pdfFile = out.filePath(QStringLiteral("wyniki.pdf"));
        const ToolRun pdf =
            m_folder->Admin({"results", "export", "--exam", QString::number(exam), "--format", "pdf", pdfFile});
        QVERIFY2(pdf.exitCode == 0, qPrintable(pdf.err));
        QVERIFY(RunProgram(QStringLiteral("pdfinfo"), {pdfFile}).contains(QRegularExpression("Pages: +2\n")));
        const QString pdfText = WithoutSpace(RunProgram(QStringLiteral("pdftotext"), {pdfFile, QStringLiteral("-")}));
        QVERIFY2(pdfText.contains(QStringLiteral("Kowalski")) && pdfText.contains(QStringLiteral("Żółkiewska")),
                 qPrintable(pdfText));

        // A file that is there is never replaced: the tool fails and the file stays.
        const ToolRun again =
            m_folder->Admin({"results", "export", "--exam", QString::number(exam), "--format", "pdf", csvFile});
        QVERIFY(again.exitCode != 0);
        QVERIFY2(again.err.contains(QStringLiteral("już istnieje")), qPrintable(again.err));
        QFile csvAgain(csvFile);
        QVERIFY(csvAgain.open(QIODevice::ReadOnly));
        QCOMPARE(csvAgain.readAll(), csvBytes);

        // A full disk: the tool fails and leaves nothing under the final name, nor beside it.
        SmallDisk disk;
        if (disk.Mounted()) {
            disk.FillUp();
            for (const QString format : {QStringLiteral("csv"), QStringLiteral("pdf")}) {
                const QString file = disk.FilePath(QStringLiteral("wyniki.") + format);
                const ToolRun full =
                    m_folder->Admin({"results", "export", "--exam", QString::number(exam), "--format", format, file});
                QVERIFY2(full.exitCode != 0, qPrintable(format));
                QVERIFY(!full.out.contains(QStringLiteral("Zapisano")));
                QCOMPARE(disk.Files(), QStringList());
            }
        } else {
            qInfo("mounting a tmpfs is not permitted here: the full disk is not tried");
        }

        QCOMPARE(m_folder->Admin({"print", "on"}).exitCode, 0);
        QCOMPARE(m_db->Scalar(QStringLiteral("SELECT wydruk FROM config")).toString(), QStringLiteral("yes"));
        QCOMPARE(m_folder->Admin({"print", "off"}).exitCode, 0);
        QCOMPARE(m_db->Scalar(QStringLiteral("SELECT wydruk FROM config")).toString().trimmed(), QStringLiteral("no"));
        QCOMPARE(m_folder->Admin({"exam", "close"}).exitCode, 0);
        QCOMPARE(m_db->Scalar(QStringLiteral("SELECT egzamin_id FROM config")).toInt(), 0);
        QVERIFY(m_folder->Admin({"exam", "list"}).out.contains(QRegularExpression(" 2 *\n")));
    }

    void importedSheetJoinsTheExam_data()
    {
        QTest::addColumn<bool>("standIn");
        QTest::newRow("sheet of the template") << false;
        QTest::newRow("the program's plain sheet") << true;
    }

    // A sheet that a station exported because the database refused it is brought into the
    // organised exam with its numbers, counted once, and refused a second time.
    void importedSheetJoinsTheExam()
    {
        QFETCH(bool, standIn);
        const int zaneta = AddLearner(kZaneta);
        const ToolRun opened = m_folder->Admin({"exam", "open", "Sala 2", "--date", "2025-06-02"});
        QCOMPARE(opened.exitCode, 0);
        const QString exam = LastLine(opened.out);

        ResultSheetData data;
        data.categoryCode = data.categoryName = QStringLiteral("B");
        data.date = kZaneta.date;
        data.nazwisko = kZaneta.nazwisko;
        data.imie = kZaneta.imie;
        data.questionNumbers = kZaneta.numbers;
        data.right.assign(kZaneta.right.cbegin(), kZaneta.right.cend());
        const QString sheet = standIn ? ResultSheet::StandIn(data) : FillSheet(DeliveredTemplate(), kZaneta);
        QTemporaryDir kopia;
        const QString file = kopia.filePath(QStringLiteral("%1_02062025083000_17.weo").arg(zaneta));
        {
            QFile weo(file);
            QVERIFY(weo.open(QIODevice::WriteOnly));
            weo.write(ResultSheet::ToCp1250(sheet));
        }

        const ToolRun imported = m_folder->Admin({"results", "import", file, "--exam", exam});
        QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));
        const ToolRun list = m_folder->Admin({"results", "list", "--exam", exam});
        QVERIFY2(list.out.contains(QRegularExpression(
                     QStringLiteral("\n%1 +%2 +Żaneta +Żółkiewska +2025-06-02 08:30:00 +4 +negatywny\n")
                         .arg(exam)
                         .arg(zaneta))),
                 qPrintable(list.out));
        QCOMPARE(
            m_db->Scalar(QStringLiteral("SELECT uczestnikow FROM lista_egzaminow WHERE id = %1").arg(exam)).toInt(), 1);
        QCOMPARE(m_db->Scalar(QStringLiteral("SELECT wynik FROM wyniki")).toString(), sheet);

        const QStringList rows = Rows(Connection());
        const ToolRun again = m_folder->Admin({"results", "import", file, "--exam", exam});
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.err.contains(QStringLiteral("już w bazie danych")), qPrintable(again.err));
        QCOMPARE(Rows(Connection()), rows);
    }

    void importRefusalsChangeNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("named");
        const QByteArray sheet = ResultSheet::ToCp1250(FillSheet(DeliveredTemplate(), kJan));
        QTest::newRow("not a station's name") << "wyniki.weo" << sheet << "1"
                                              << "NR_DDMMRRRRGGMMSS_N.weo";
        QTest::newRow("no such time") << "2_31022025083000_1.weo" << sheet << "1"
                                      << "czasu egzaminu";
        QTest::newRow("no such learner") << "77_02062025083000_1.weo" << sheet << "1"
                                         << "nie ma kursanta nr 77";
        QTest::newRow("no such exam") << "2_02062025083000_1.weo" << sheet << "9"
                                      << "nie ma egzaminu nr 9";
        QTest::newRow("a picture") << "2_02062025083000_1.weo" << QByteArray("\xFF\xD8\xFF\0JFIF", 8) << "1"
                                   << "nie jest arkuszem";
        QTest::newRow("empty") << "2_02062025083000_1.weo" << QByteArray() << "1"
                               << "nie jest arkuszem";
    }

    void importRefusalsChangeNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, exam);
        QFETCH(QString, named);
        QCOMPARE(AddLearner(kJan), 2);
        QCOMPARE(m_folder->Admin({"exam", "open", "Sala"}).exitCode, 0);
        QTemporaryDir kopia;
        const QString file = kopia.filePath(name);
        {
            QFile weo(file);
            QVERIFY(weo.open(QIODevice::WriteOnly));
            weo.write(bytes);
        }
        const QStringList rows = Rows(Connection());
        const ToolRun run = m_folder->Admin({"results", "import", file, "--exam", exam});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(named), qPrintable(run.err));
        QCOMPARE(Rows(Connection()), rows);
    }

    void printTestPage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        const QString printer = qEnvironmentVariable("VIALTO_TEST_CUPS_PRINTER");
        QTest::newRow("the default printer") << QStringList{"print", "test"} << QStringList{} << 0
                                             << QStringLiteral("przyjął stronę próbną dla drukarki „%1”").arg(printer);
        const QString refusing = qEnvironmentVariable("VIALTO_TEST_CUPS_REFUSING_PRINTER");
        if (!refusing.isEmpty())
            QTest::newRow("a printer that takes no jobs")
                << QStringList{"print", "test", "--printer", refusing} << QStringList{} << 1
                << QStringLiteral("nie przyjął strony dla „%1”").arg(refusing);
        QTest::newRow("an unknown printer") << QStringList{"print", "test", "--printer", "Brak"} << QStringList{} << 1
                                            << QStringLiteral("nie zna drukarki „Brak”");
        QTest::newRow("the print system stopped")
            << QStringList{"print", "test"}
            << QStringList{QStringLiteral("CUPS_SERVER=%1/no-such-cups.sock").arg(QDir::tempPath())} << 1
            << QStringLiteral("nie zna żadnej drukarki");
    }

    // The test page goes to the run's CUPS printer; what the print system answers is said.
    void printTestPage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        if (m_db->Settings().engine != DatabaseEngine::Sqlite)
            QSKIP("the printer does not depend on the database engine");
        if (qEnvironmentVariableIsEmpty("VIALTO_TEST_CUPS_PRINTER")) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL("CI runs need the test CUPS printers (scripts/services/cups.sh)");
            QSKIP("no test CUPS printer: VIALTO_TEST_CUPS_PRINTER is unset");
        }
        const QString pdfFolder = qEnvironmentVariable("VIALTO_TEST_CUPS_PDF_DIR");
        const QStringList before = PrintedPdf::In(pdfFolder);
        const ToolRun run = m_folder->Admin(arguments, environment);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2((exitCode == 0 ? run.out : run.err).contains(said), qPrintable(run.out + run.err));
        if (exitCode == 0)
            QVERIFY(!PrintedPdf::WaitForNew(pdfFolder, before, 60000).isEmpty());
    }

    // Results of today's exam form beside the classic exam's: the list, the CSV table and the
    // HTML sheets show their points and form, the classic rows their wrong answers.
    void exam32ResultsShowPointsAndForm()
    {
        const int jan = AddLearner(kJan);
        const ToolRun opened = m_folder->Admin({"exam", "open", "Sala 2", "--date", "2025-06-02", "--time", "8:00"});
        QCOMPARE(opened.exitCode, 0);
        const int exam = LastLine(opened.out).toInt();
        Database station(m_db->Settings());
        QVERIFY(station.Open());
        QVERIFY(FinishExam(station, jan, kJan));
        QVERIFY(station.StoreExam32Result(exam, jan, QDateTime(kJan.date, QTime(9, 0)),
                                          QStringLiteral("<html><body><p>Suma punktów: 69 / 74</p></body></html>"), 69,
                                          true));
        // A sheet the page check refuses is shown by its stored numbers.
        QVERIFY(station.StoreExam32Result(exam, jan, QDateTime(kJan.date, QTime(10, 0)),
                                          QStringLiteral("<div>").repeated(PageCheck::MaxDepth + 1), 66, false));

        const ToolRun list = m_folder->Admin({"results", "list", "--exam", QString::number(exam)});
        QCOMPARE(list.exitCode, 0);
        const QStringList lines = list.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines[0].contains(QRegularExpression(QStringLiteral("Błędne odpowiedzi +Punkty +Forma +Wynik$"))),
                 qPrintable(lines[0]));
        const QString prefix = QStringLiteral("^%1 +%2 +Jan +Kowalski +2025-06-02 ").arg(exam).arg(jan);
        for (const auto &[line, rest] : {std::pair{1, "08:30:00 +1 +pozytywny$"},
                                         {2, "09:00:00 +69 +2013 +pozytywny$"},
                                         {3, "10:00:00 +66 +2013 +negatywny$"}})
            QVERIFY2(lines[line].contains(QRegularExpression(prefix + QLatin1String(rest))), qPrintable(lines[line]));
        QVERIFY(!lines[1].contains(QStringLiteral("2013")));

        QTemporaryDir out;
        const QString csvFile = out.filePath(QStringLiteral("wyniki.csv"));
        QCOMPARE(m_folder->Admin({"results", "export", "--exam", QString::number(exam), "--format", "csv", csvFile})
                     .exitCode,
                 0);
        QFile csv(csvFile);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList csvLines =
            QString::fromUtf8(csv.readAll().mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(csvLines.size(), 4);
        QCOMPARE(CsvFields(csvLines[1]).mid(8), QStringList({"1", "pozytywny", "", ""}));
        QCOMPARE(CsvFields(csvLines[2]).mid(8), QStringList({"", "pozytywny", "69", "2013"}));
        QCOMPARE(CsvFields(csvLines[3]).mid(8), QStringList({"", "negatywny", "66", "2013"}));

        const QString htmlFile = out.filePath(QStringLiteral("wyniki.html"));
        QCOMPARE(m_folder->Admin({"results", "export", "--exam", QString::number(exam), "--format", "html", htmlFile})
                     .exitCode,
                 0);
        QFile html(htmlFile);
        QVERIFY(html.open(QIODevice::ReadOnly));
        // The visible text, white space taken out.
        const QString visible = WithoutSpace(SheetRedaction::VisibleText(QString::fromUtf8(html.readAll())));
        QVERIFY2(visible.contains(QStringLiteral("Sumapunktów:69/74")), qPrintable(visible));
        QVERIFY2(visible.contains(QStringLiteral("Forma:2013")) && visible.contains(QStringLiteral("Punkty:66")),
                 qPrintable(visible));
    }

    // forget erases the learner's data everywhere, also from sheets made under an earlier
    // surname and from a sheet no template explains, while the results stay counted.
    void forgetLeavesNoTraceButTheCounts()
    {
        const int jan = AddLearner(kJan);
        const int zaneta = AddLearner(kZaneta);
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO lista_egzaminow (nazwa, uczestnikow) VALUES ('Sala', 0)")));
        QVERIFY(m_db->Exec(QStringLiteral("UPDATE config SET egzamin_id = 1")));
        Database station(m_db->Settings());
        QVERIFY(station.Open());
        SheetData before = kJan;
        before.nazwisko = QStringLiteral("Nowak & Syn"); // an earlier surname, with markup in it
        QVERIFY(FinishExam(station, jan, before));
        QVERIFY(FinishExam(station, jan, kJan));
        QVERIFY(station.StoreExamResult(1, jan, QDateTime(kJan.date, QTime(9, 0)),
                                        QStringLiteral("<html><body><p>Jan Kowalski, PESEL 44051401458, nr AB1234</p>"
                                                       "</body></html>"),
                                        3, false));
        QVERIFY(FinishExam(station, zaneta, kZaneta));

        const ToolRun forget = m_folder->Admin({"learners", "forget", QString::number(jan)});
        QCOMPARE(forget.exitCode, 0);
        QVERIFY2(forget.out.contains(QStringLiteral("2 bez danych osobowych, 1 zastąpione")), qPrintable(forget.out));

        for (const QString &text : AllTexts(Connection())) {
            for (const char *trace : {"Kowalski", "Nowak", "44051401458", "AB1234"}) {
                QVERIFY2(!text.contains(QLatin1String(trace))
                             && !SheetRedaction::VisibleText(text).contains(QLatin1String(trace)),
                         qPrintable(text));
            }
        }
        if (m_db->Settings().engine == DatabaseEngine::Sqlite) {
            for (const char *trace : {"Kowalski", "44051401458"})
                QVERIFY2(!SqliteBytes().contains(trace), trace);
        }
        // The sheets from the template are the sheets of a learner without personal data.
        SheetData anonymous = kJan;
        anonymous.rejestr = anonymous.pesel = anonymous.nazwisko = anonymous.imie = QString();
        QCOMPARE(
            m_db->Scalar(QStringLiteral("SELECT wynik FROM wyniki WHERE user_id = ? ORDER BY id"), {jan}).toString(),
            FillSheet(DeliveredTemplate(), anonymous));
        // Another learner keeps everything.
        QVERIFY(SheetRedaction::VisibleText(
                    m_db->Scalar(QStringLiteral("SELECT wynik FROM wyniki WHERE user_id = ?"), {zaneta}).toString())
                    .contains(QStringLiteral("Żółkiewska")));
        QCOMPARE(m_folder->Admin({"learners", "show", QString::number(zaneta)}).out.count(QStringLiteral("Żółkiewska")),
                 1);

        const ToolRun results = m_folder->Admin({"results", "list"});
        QCOMPARE(results.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 5);
        QCOMPARE(results.out.count(QRegularExpression(QStringLiteral("\n1 +%1 +2025").arg(jan))), 3);
        QCOMPARE(m_db->Scalar(QStringLiteral("SELECT uczestnikow FROM lista_egzaminow WHERE id = 1")).toInt(), 4);
        const ToolRun show = m_folder->Admin({"learners", "show", QString::number(jan)});
        QVERIFY2(show.out.contains(QStringLiteral("Nazwisko: \n"))
                     && show.out.contains(QStringLiteral("Zapisane wyniki: 3")),
                 qPrintable(show.out));
    }

    void upgradeKeepsEveryRow_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("vialto-db upgrade") << QStringLiteral("vialto-db") << QStringList{"upgrade"};
        QTest::newRow("any vialto-admin command") << QStringLiteral("vialto-admin") << QStringList{"exam", "list"};
    }

    // A database from before the numbers: the program stores results on it as ever, and the
    // upgrade adds the columns in place, every row kept, while a station stays connected.
    void upgradeKeepsEveryRow()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        QVERIFY(m_db->Exec(QStringLiteral("ALTER TABLE wyniki DROP COLUMN zdany")));
        QVERIFY(m_db->Exec(QStringLiteral("ALTER TABLE wyniki DROP COLUMN bledne")));
        m_reader = std::make_unique<MainDB>(m_db->Settings()); // sees the table as it is now
        QVERIFY(m_reader->Open());
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO uzytkownicy (imie, nazwisko, pesel) VALUES ('Jan', 'Kowalski', "
                                          "'44051401458')")));
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO lista_egzaminow (data, godzina, nazwa, uczestnikow) "
                                          "VALUES ('2025-06-02', '08:00:00', 'Sala', 5)")));
        QVERIFY(m_db->Exec(QStringLiteral("UPDATE config SET egzamin_id = 1, wydruk = 'yes'")));
        Database station(m_db->Settings());
        QVERIFY(station.Open());
        QVERIFY(station.SaveLearnPosition(2, QStringLiteral("B_dzial1.txt"), 7));
        QVERIFY(station.SaveExamSet(2, 2, 13));
        // The exam code passes the numbers; the database from before keeps the sheet alone.
        QVERIFY(FinishExam(station, 2, kJan));
        QVERIFY(FinishExam(station, 2, kZaneta));
        QCOMPARE(m_db->Scalar(QStringLiteral("SELECT uczestnikow FROM lista_egzaminow WHERE id = 1")).toInt(), 7);
        const QStringList before = Rows(Connection());

        const QString program = (tool == QLatin1String("vialto-db") ? qEnvironmentVariable("VIALTO_TOOLS_DIR")
                                                                    : qEnvironmentVariable("VIALTO_PROGRAM_DIR"))
            + QLatin1Char('/') + tool;
        const ToolRun upgrade = m_folder->Run(program, arguments);
        QVERIFY2(upgrade.exitCode == 0, qPrintable(upgrade.err));
        QVERIFY2((upgrade.out + upgrade.err).contains(QStringLiteral("wyniki.bledne, wyniki.zdany")),
                 qPrintable(upgrade.out + upgrade.err));
        QCOMPARE(
            m_folder->Run(qEnvironmentVariable("VIALTO_TOOLS_DIR") + QStringLiteral("/vialto-db"), {"upgrade"}).out,
            QStringLiteral("up to date\n"));

        m_reader = std::make_unique<MainDB>(m_db->Settings());
        QVERIFY(m_reader->Open());
        QStringList expected;
        for (const QString &row : before)
            expected << (row.startsWith(QLatin1String("wyniki|")) ? row + QStringLiteral("|<null>|<null>") : row);
        QCOMPARE(Rows(Connection()), expected);
        const ToolRun results = m_folder->Admin({"results", "list"});
        QCOMPARE(results.out.count(QRegularExpression(QStringLiteral(" \\? +nieznany\n"))), 2);

        // The station connected before the upgrade stores the numbers from now on.
        QVERIFY(FinishExam(station, 2, kZaneta));
        QCOMPARE(m_db->Scalar(QStringLiteral("SELECT bledne FROM wyniki WHERE id = 3")).toInt(), 4);
        QCOMPARE(m_db->Scalar(QStringLiteral("SELECT zdany FROM wyniki WHERE id = 3")).toString().trimmed(),
                 QStringLiteral("no"));
        QVERIFY(
            m_folder->Admin({"results", "list"}).out.contains(QRegularExpression(QStringLiteral(" 4 +negatywny\n"))));
    }

    // "x / y" per section as the section menu shows it, for the learner asked about only.
    void progressPerSection()
    {
        const int jan = AddLearner(kJan);
        const int zaneta = AddLearner(kZaneta);
        m_folder->WriteFile(
            QStringLiteral("Dane/Nauka/Działy.ini"),
            *Cp1250::Encode(QStringLiteral("[B]\r\nRazem=3\r\nC1=Znaki ostrzegawcze\r\nF1=B_dzial1.txt\r\n"
                                           "C2=Pierwsza pomoc\r\nF2=B_brak.txt\r\nC3=Skrzyżowania\r\n"
                                           "F3=B_dzial3.txt\r\n")));
        QByteArray lines25;
        for (int n = 1; n <= 25; ++n)
            lines25 += QByteArray::number(100 + n) + "\r\n";
        m_folder->WriteFile(QStringLiteral("Dane/Nauka/B_dzial1.txt"), lines25);
        m_folder->WriteFile(QStringLiteral("Dane/Nauka/B_dzial3.txt"), "1\r\n2\r\n3\r\n4\r\n5\r\n");
        Database station(m_db->Settings());
        QVERIFY(station.Open());
        QVERIFY(station.SaveLearnPosition(jan, QStringLiteral("B_dzial1.txt"), 7));
        QVERIFY(station.SaveLearnPosition(jan, QStringLiteral("b_dzial3.txt"), 2)); // another name: not this section
        QVERIFY(station.SaveLearnPosition(zaneta, QStringLiteral("B_dzial3.txt"), 4));

        const ToolRun jans = m_folder->Admin({"progress", QString::number(jan)});
        QCOMPARE(jans.exitCode, 0);
        // The sections first; the learner's history follows (tested in admin_history).
        QCOMPARE(jans.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(0, 5),
                 QStringList({QStringLiteral("Kursant nr %1: Jan Kowalski").arg(jan),
                              QStringLiteral("Dział  Nazwa               Postęp"),
                              QStringLiteral("1      Znaki ostrzegawcze  7 / 25"),
                              QStringLiteral("2      Pierwsza pomoc      0 / 0"),
                              QStringLiteral("3      Skrzyżowania        0 / 5")}));
        QVERIFY(m_folder->Admin({"progress", QString::number(zaneta)})
                    .out.contains(QStringLiteral("Skrzyżowania        4 / 5")));
    }

    // station --user writes the setting into the program folder's vialto.ini, every other
    // byte kept, and the program reads it.
    void stationLearnerIsWrittenIntoTheSettings()
    {
        const int zaneta = AddLearner(kZaneta);
        QFile ini(m_folder->Path() + QStringLiteral("vialto.ini"));
        QByteArray original;
        if (ini.open(QIODevice::ReadOnly))
            original = ini.readAll();
        ini.close();
        original += "; Sala \xb3\xf3\x64zka\r\n[Station]\r\n; kursant stanowiska\r\n;User=1\r\n\r\n[Links]\r\n"
                    "WebAddress=https://szko\xb3"
                    "a.example/\r\n";
        m_folder->WriteFile(QStringLiteral("vialto.ini"), original);

        const ToolRun run = m_folder->Admin({"station", "--user", QString::number(zaneta)});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.out.contains(QStringLiteral("Żaneta Żółkiewska")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QByteArray expected = original;
        expected.replace(";User=1\r\n", ";User=1\r\nUser=" + QByteArray::number(zaneta) + "\r\n");
        QCOMPARE(ini.readAll(), expected);
        QCOMPARE(InstallationSettings::Read(ini.fileName()).stationUser, zaneta);
        QCOMPARE(InstallationSettings::Read(ini.fileName()).webAddress, QStringLiteral("https://szkoła.example/"));
    }

    // The PostgreSQL password comes from libpq's own means and goes nowhere: not into the
    // output, an error message or the settings file.
    void passwordNeverShownOrStored()
    {
        const QString secret = QStringLiteral("tajne-haslo-8271");
        const QStringList environment{QStringLiteral("PGPASSWORD=") + secret};
        QCOMPARE(AddLearner(kJan), 2);
        QStringList outputs;
        for (const QStringList &arguments : {QStringList{"learners", "list"}, QStringList{"station", "--user", "2"}}) {
            const ToolRun run = m_folder->Admin(arguments, environment);
            QCOMPARE(run.exitCode, 0);
            outputs << run.out << run.err;
        }
        // A server that refuses: its error is shown, the password is not.
        QFile ini(m_folder->Path() + QStringLiteral("vialto.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray settings = ini.readAll();
        ini.close();
        QVERIFY(!settings.contains(secret.toUtf8()));
        m_folder->WriteFile(
            QStringLiteral("vialto.ini"),
            "[Database]\r\nDriver=postgresql\r\nHost=127.0.0.1\r\nPort=1\r\nName=vialto\r\nUser=szkola\r\n");
        const ToolRun refused = m_folder->Admin({"learners", "list"}, environment);
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains(QStringLiteral("nie można otworzyć bazy danych")), qPrintable(refused.err));
        outputs << refused.out << refused.err;
        for (const QString &output : outputs)
            QVERIFY2(!output.contains(secret), qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(TestAdminTool)
#include "tst_admin_tool.moc"
