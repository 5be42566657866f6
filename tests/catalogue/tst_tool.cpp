// vialto-catalogue as a school runs it: an import with its report and its media, the bank left
// as it was after every refused or interrupted import, the backup, diff between two versions,
// and help for each command.
#include "CatalogueFixture.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <map>
#include <memory>

using namespace CatalogueFixture;

class TestCatalogueTool : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void importWritesBankAndReport();
    void refusedImportChangesNothing_data();
    void refusedImportChangesNothing();
    void importWaitsForNoOtherImport();
    void secondImportKeepsBackup();
    void killedImportLeavesBankWhole();
    void diffListsChangedNumbers();
    void showGivesQuestionAsProgramReadsIt();
    void helpForEveryCommand_data();
    void helpForEveryCommand();

private:
    struct Result
    {
        int exitCode = -1;
        QString out;
        QString err;
    };
    static Result Run(const QStringList &arguments);
    Result Import(const QString &workbook, const QStringList &more = {});
    QString Workbook(const QString &name, const QJsonObject &description);
    QString Dane() const { return m_program->filePath("Dane/"); }
    // Every file under Dane/ with its bytes (links as their targets' bytes), but the lock of imports.
    std::map<QString, QByteArray> Snapshot() const;
    QString Bank() const;

    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<QTemporaryDir> m_work;
};

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString Program()
{
    return qEnvironmentVariable("VIALTO_PROGRAM_DIR") + "vialto-catalogue";
}

// A workbook of n questions, all with the same picture when media is given.
QJsonObject Questions(int first, int count, const QString &text, const QString &media = {})
{
    QJsonArray rows{Header()};
    for (int number = first; number < first + count; ++number)
        rows.append(number % 2 ? Basic(number, text + QString::number(number), "T", media)
                               : Specialist(number, text + QString::number(number), "C", media));
    return OneSheet(rows);
}

} // namespace

void TestCatalogueTool::init()
{
    m_program = std::make_unique<QTemporaryDir>();
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(m_work->filePath("media")));
}

TestCatalogueTool::Result TestCatalogueTool::Run(const QStringList &arguments)
{
    QProcess process;
    process.start(Program(), arguments);
    if (!process.waitForFinished(120000))
        qFatal("vialto-catalogue did not finish");
    Result result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

TestCatalogueTool::Result TestCatalogueTool::Import(const QString &workbook, const QStringList &more)
{
    return Run(
        QStringList{"--program-folder", m_program->path(), "import", workbook, "--media", m_work->filePath("media")}
        + more);
}

QString TestCatalogueTool::Workbook(const QString &name, const QJsonObject &description)
{
    const QString path = m_work->filePath(name);
    QString why;
    if (!Make(description, path, &why))
        qFatal("%s", qPrintable(why));
    return path;
}

std::map<QString, QByteArray> TestCatalogueTool::Snapshot() const
{
    std::map<QString, QByteArray> files;
    QDirIterator it(Dane(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(Dane()).relativeFilePath(path);
        if (name != "Katalog.lock") // held while an import runs, left by a killed one
            files[name] = ReadAll(path);
    }
    return files;
}

QString TestCatalogueTool::Bank() const
{
    return QString::fromUtf8(ReadAll(Dane() + "Katalog/pytania.txt"));
}

void TestCatalogueTool::importWritesBankAndReport()
{
    const QString media = m_work->filePath("media/");
    WriteAll(media + "znak.jpg", "picture");
    WriteAll(media + "skrzyzowanie.jpg", "picture in lower case");
    WriteAll(media + "film.mp4", "film");
    WriteAll(m_work->filePath("poza.jpg"), "outside the media folder");
    QVERIFY(QFile::link(m_work->filePath("poza.jpg"), media + "dowiazanie.jpg"));

    QJsonArray rows{Header(),
                    Basic(1, "Czy znak\nnakazuje \\ stop?", "T", "znak.jpg", 3, "A,B"),
                    Specialist(2, "Gdzie?", "B", "SKRZYZOWANIE.JPG", 1),
                    Basic(3, "Film?", "N", "film.mp4", 2, "B, C"),
                    Basic(4, "Brak pliku", "T", "brak.jpg"),
                    Basic(5, "Wyjście", "T", "../poza.jpg"),
                    Basic(6, "Ścieżka", "T", "/etc/passwd.jpg"),
                    Basic(7, "Dowiązanie", "T", "dowiazanie.jpg"),
                    Basic(8, "Inna kategoria", "T", "znak.jpg", 3, "C"),
                    Basic(3, "Powtórzony", "T"),
                    Basic(9, "Bez mediów", "N", {}, 1),
                    With(Basic(10, "Tekst"), 2, QJsonValue::Null)};
    const Result result = Import(Workbook("katalog.xlsx", OneSheet(rows)));
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));

    const QString bank = Bank();
    QVERIFY2(bank.startsWith("format=vialto-exam32\nversion=1\nsource=catalogue\n"
                             "title=Katalog pytań: katalog.xlsx, kategoria B\n"),
             qPrintable(bank));
    QVERIFY(bank.contains("\nnumber=1\nkind=basic\ntext=Czy znak\\nnakazuje \\\\ stop?\nanswer=T\npoints=3\n"
                          "media=znak.jpg\ncategories=A,B\n"));
    QVERIFY(bank.contains("\nnumber=2\nkind=specialist\ntext=Gdzie?\na=Gdzie? A\nb=Gdzie? B\nc=Gdzie? C\nanswer=B\n"
                          "points=1\nmedia=skrzyzowanie.jpg\ncategories=B\n"));
    QVERIFY(bank.contains("\nnumber=3\nkind=basic\ntext=Film?\nanswer=N\npoints=2\nmedia=film.mp4\n"
                          "categories=B,C\n"));
    QVERIFY(bank.contains("\nnumber=9\nkind=basic\ntext=Bez mediów\nanswer=N\npoints=1\ncategories=B\n"));
    QCOMPARE(bank.count("\nnumber="), 4);

    const QString installed = Dane() + "Katalog/media/";
    QCOMPARE(QDir(installed).entryList(QDir::Files, QDir::Name),
             QStringList({"film.mp4", "skrzyzowanie.jpg", "znak.jpg"}));
    QCOMPARE(ReadAll(installed + "skrzyzowanie.jpg"), QByteArray("picture in lower case"));

    for (const char *text :
         {"Wiersze przeczytane: 11", "Poza kategorią B: 1", "Przyjęte: 4", "Pominięte: 6",
          "  3: powtórzony numer (pierwszy w wierszu 4)", "  4: brak pliku „brak.jpg” w folderze mediów",
          "  5: plik „../poza.jpg” leży poza folderem mediów", "  6: plik „/etc/passwd.jpg” leży poza folderem mediów",
          "  7: plik „dowiazanie.jpg” jest dowiązaniem poza folder mediów", "  10: brak treści pytania",
          "Rodzaje: podstawowe 3, specjalistyczne 1", "Punkty: 1 pkt 2, 2 pkt 1, 3 pkt 1",
          "Media: zdjęcia 2, filmy 1, bez mediów 1", "Brakujące media: 1", "Powtórzone numery: 1", "Tłumaczenia: brak"})
        QVERIFY2(result.out.contains(QString(text) + "\n"), qPrintable(QString(text) + "\n---\n" + result.out));
    QVERIFY(result.out.startsWith(QString::fromUtf8(ReadAll(Dane() + "Katalog/raport.txt"))));
    QVERIFY(!QFileInfo::exists(Dane() + "Katalog.poprzedni"));
}

void TestCatalogueTool::refusedImportChangesNothing_data()
{
    QTest::addColumn<QJsonObject>("workbook"); // empty: the file holds "bytes"
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("more");
    QTest::addColumn<QString>("message");

    const QJsonArray good{Header(), Basic(100, "Nowe")};
    QTest::newRow("not a workbook") << QJsonObject() << QByteArray("Numer pytania;Pytanie\n1;Czy?\n") << QStringList()
                                    << "nie jest skoroszytem XLSX";
    QTest::newRow("empty file") << QJsonObject() << QByteArray() << QStringList() << "nie jest skoroszytem XLSX";

    QJsonArray partial;
    for (const QJsonValue &name : Header())
        if (name != "Zakres struktury" && name != "Kategorie")
            partial.append(name);
    QTest::newRow("columns missing") << OneSheet({partial, QJsonArray{1, 1, "Czy?"}}) << QByteArray() << QStringList()
                                     << "brak kolumn: Zakres struktury, Kategorie";

    QJsonObject malformed = OneSheet(good);
    malformed["parts"] = QJsonObject{
        {"xl/worksheets/sheet1.xml",
         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData><row r=\"1\">"
         "<c r=\"A1\" t=\"s\"><v>0</v></row></sheetData></worksheet>"}};
    QTest::newRow("malformed XML") << malformed << QByteArray() << QStringList() << "uszkodzony XML";

    QJsonObject above = OneSheet(good);
    above["parts"] = QJsonObject{
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
         "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
         "Target=\"../../../../sheet1.xml\"/></Relationships>"}};
    QTest::newRow("sheet named above the container's root")
        << above << QByteArray() << QStringList() << "brak części sheet1.xml skoroszytu";

    QJsonObject bomb = OneSheet(good);
    bomb["bomb"] = QJsonObject{{"part", "xl/worksheets/sheet1.xml"}, {"bytes", 65 << 20}};
    QTest::newRow("sheet inflating past the cap")
        << bomb << QByteArray() << QStringList() << "rozpakowuje się do ponad 64 MiB";

    // openpyxl cuts a text at Excel's 32,767 characters: the cell is written in by hand.
    QJsonObject bigCell = OneSheet(good);
    bigCell["cells"] = QJsonArray{QJsonObject{
        {"ref", "C2"}, {"xml", "<c r=\"C2\" t=\"inlineStr\"><is><t>" + QString(10'000'000, 'x') + "</t></is></c>"}}};
    QTest::newRow("10 MB cell") << bigCell << QByteArray() << QStringList() << "komórka dłuższa niż 262144 znaków";

    QJsonObject badIndex = OneSheet(good);
    badIndex["cells"] = QJsonArray{QJsonObject{{"ref", "C2"}, {"xml", "<c r=\"C2\" t=\"s\"><v>9999</v></c>"}}};
    QTest::newRow("shared text out of range")
        << badIndex << QByteArray() << QStringList() << "wskazuje nieistniejący tekst 9999";

    QJsonObject farColumn = OneSheet(good);
    farColumn["cells"] = QJsonArray{QJsonObject{{"ref", "C2"}, {"xml", "<c r=\"ZZZZZZ2\"><v>1</v></c>"}}};
    QTest::newRow("cell past the last column")
        << farColumn << QByteArray() << QStringList() << "komórka poza ostatnią kolumną arkusza";

    QTest::newRow("nothing for the category")
        << OneSheet({Header(), Basic(100, "Nowe", "T", {}, 3, "C")}) << QByteArray() << QStringList()
        << "żadne pytanie kategorii B nie nadaje się do przyjęcia";
    QTest::newRow("every question's media missing")
        << OneSheet({Header(), Basic(100, "Nowe", "T", "brak.jpg")}) << QByteArray() << QStringList()
        << "żadne pytanie kategorii B nie nadaje się do przyjęcia";
    QTest::newRow("media folder missing") << OneSheet(good) << QByteArray() << QStringList{"--media", "/nonexistent"}
                                          << "Nie ma folderu mediów /nonexistent";
}

void TestCatalogueTool::refusedImportChangesNothing()
{
    QFETCH(QJsonObject, workbook);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, more);
    QFETCH(QString, message);

    WriteAll(m_work->filePath("media/znak.jpg"), "picture");
    const Result installed = Import(Workbook("stary.xlsx", Questions(1, 3, "Stare ", "znak.jpg")));
    QVERIFY2(installed.exitCode == 0, qPrintable(installed.err));
    const auto before = Snapshot();

    QString path = m_work->filePath("nowy.xlsx");
    if (workbook.isEmpty())
        WriteAll(path, bytes);
    else
        path = Workbook("nowy.xlsx", workbook);
    const Result refused = more.isEmpty()
        ? Import(path)
        : Run({"--program-folder", m_program->path(), "import", path, more.at(0), more.at(1)});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(message), qPrintable(refused.err));
    QVERIFY(refused.out.isEmpty());
    QVERIFY(Snapshot() == before);
}

void TestCatalogueTool::importWaitsForNoOtherImport()
{
    QVERIFY(Import(Workbook("v1.xlsx", Questions(1, 3, "Pierwsza "))).exitCode == 0);
    const auto before = Snapshot();
    const QString newer = Workbook("v2.xlsx", Questions(1, 4, "Druga "));
    {
        QLockFile running(Dane() + "Katalog.lock");
        QVERIFY(running.tryLock(0));
        const Result refused = Import(newer);
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains("Trwa inny import katalogu"), qPrintable(refused.err));
        QVERIFY(Snapshot() == before);
    }
    QVERIFY(Import(newer).exitCode == 0);
}

void TestCatalogueTool::secondImportKeepsBackup()
{
    QVERIFY(Import(Workbook("v1.xlsx", Questions(1, 3, "Pierwsza "))).exitCode == 0);
    const QByteArray first = ReadAll(Dane() + "Katalog/pytania.txt");
    QVERIFY(Import(Workbook("v2.xlsx", Questions(1, 4, "Druga "))).exitCode == 0);
    const QByteArray second = ReadAll(Dane() + "Katalog/pytania.txt");
    QVERIFY(second.contains("text=Druga 4"));
    QCOMPARE(ReadAll(Dane() + "Katalog.poprzedni/pytania.txt"), first);

    const Result third = Import(Workbook("v3.xlsx", Questions(1, 2, "Trzecia ")));
    QVERIFY(third.out.contains("Poprzedni bank: " + Dane() + "Katalog.poprzedni\n"));
    QCOMPARE(ReadAll(Dane() + "Katalog.poprzedni/pytania.txt"), second); // one backup, the latest
    QCOMPARE(QDir(Dane()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
             QStringList({"Katalog", "Katalog.poprzedni"}));
}

// Killed at the moment its new bank is half written: the installed bank stays whole, and the
// next import clears what the killed one left.
void TestCatalogueTool::killedImportLeavesBankWhole()
{
    const QString media = m_work->filePath("media/");
    QJsonArray rows{Header()};
    for (int number = 1; number <= 3000; ++number) {
        const QString name = QString("m%1.jpg").arg(number);
        WriteAll(media + name, name.toUtf8());
        rows.append(Basic(number, "Nowe pytanie " + QString::number(number), "T", name));
    }
    const QString newer = Workbook("nowy.xlsx", OneSheet(rows));
    WriteAll(media + "znak.jpg", "picture");
    QVERIFY(Import(Workbook("stary.xlsx", Questions(1, 3, "Stare ", "znak.jpg"))).exitCode == 0);
    const auto before = Snapshot();

    QProcess process;
    process.start(Program(), {"--program-folder", m_program->path(), "import", newer, "--media", media});
    QVERIFY(process.waitForStarted());
    bool caught = false;
    QElapsedTimer timer;
    timer.start();
    while (process.state() != QProcess::NotRunning && timer.elapsed() < 60000) {
        if (!QDir(Dane()).entryList({"Katalog.nowy-*"}, QDir::Dirs).isEmpty()) {
            ::kill(pid_t(process.processId()), SIGKILL);
            caught = true;
            break;
        }
        QThread::usleep(200);
    }
    process.waitForFinished();
    QVERIFY2(caught, "the import ended before its new bank was seen");
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);

    auto after = Snapshot();
    std::map<QString, QByteArray> installed;
    for (const auto &[path, bytes] : after)
        if (!path.startsWith("Katalog.nowy-"))
            installed[path] = bytes;
    QVERIFY(installed == before);

    const Result again = Import(newer);
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    QVERIFY(again.out.contains("Przyjęte: 3000\n"));
    QCOMPARE(QDir(Dane()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
             QStringList({"Katalog", "Katalog.poprzedni"}));
}

void TestCatalogueTool::diffListsChangedNumbers()
{
    const QJsonArray older{Header(),
                           Basic(1, "Bez zmian", "T", "a.jpg"),
                           Basic(2, "Stara treść"),
                           Basic(3, "Odpowiedź", "T"),
                           Basic(4, "Media", "T", "a.jpg"),
                           Basic(5, "Punkty", "T", {}, 1),
                           Basic(6, "Kategorie", "T", {}, 3, "A,B"),
                           Basic(7, "Usunięte"),
                           Specialist(9, "Odpowiedzi"),
                           Basic(10, "Wielkość liter", "T", "film.WMV")};
    QJsonArray newer{Header(),
                     Basic(1, "Bez zmian", "T", "a.jpg"),
                     Basic(2, "Nowa treść"),
                     Basic(3, "Odpowiedź", "N"),
                     Basic(4, "Media", "T", "b.jpg"),
                     Basic(5, "Punkty", "T", {}, 2),
                     Basic(6, "Kategorie", "T", {}, 3, "B"),
                     Basic(8, "Dodane"),
                     With(Specialist(9, "Odpowiedzi"), 4, "Inna B"),
                     Basic(10, "Wielkość liter", "T", "film.wmv"),
                     Basic(11, "Też dodane")};
    const Result result =
        Run({"diff", Workbook("stary.xlsx", OneSheet(older)), Workbook("nowy.xlsx", OneSheet(newer))});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QCOMPARE(result.out,
             QString("dodane (2): 8, 11\n"
                     "usunięte (1): 7\n"
                     "zmienione (6):\n"
                     "  2: treść\n"
                     "  3: poprawna odpowiedź\n"
                     "  4: media\n"
                     "  5: punkty\n"
                     "  6: kategorie\n"
                     "  9: odpowiedzi\n"));
}

// What the import wrote, read back through the program's own reader: translations, line
// breaks and backslashes included.
void TestCatalogueTool::showGivesQuestionAsProgramReadsIt()
{
    const Result none = Run({"show", "1", "--program-folder", m_program->path()});
    QCOMPARE(none.exitCode, 1);
    QVERIFY2(none.err.contains("Brak zaimportowanego katalogu w " + Dane() + "Katalog/"), qPrintable(none.err));

    WriteAll(m_work->filePath("media/Film.WMV"), "film");
    QJsonArray header = Header();
    header.append("Źródło pytania");
    for (const char *name : {"Pytanie ENG", "Odpowiedź A ENG", "Odpowiedź B ENG", "Odpowiedź C ENG", "Pytanie UA"})
        header.append(name);
    QJsonArray specialist = Specialist(1234, "Ile wynosi\nlimit? C:\\", "C", "film.wmv", 3, "A, B,T");
    for (const char *value : {"Art. 20 ust. 1", "What is\nthe limit?", "30", "40", "50", "Яка межа?"})
        specialist.append(value);
    QVERIFY(Import(Workbook("katalog.xlsx", OneSheet({header, specialist, Basic(7, "Inne")}))).exitCode == 0);

    const Result shown = Run({"--program-folder", m_program->path(), "show", "1234"});
    QVERIFY2(shown.exitCode == 0, qPrintable(shown.err));
    QCOMPARE(shown.out,
             QString("number=1234\n"
                     "kind=specialist\n"
                     "text=Ile wynosi\\nlimit? C:\\\\\n"
                     "a=Ile wynosi\\nlimit? C:\\\\ A\n"
                     "b=Ile wynosi\\nlimit? C:\\\\ B\n"
                     "c=Ile wynosi\\nlimit? C:\\\\ C\n"
                     "answer=C\n"
                     "points=3\n"
                     "media=Film.WMV\n"
                     "categories=A,B,T\n"
                     "basis=Art. 20 ust. 1\n"
                     "a.en=30\n"
                     "b.en=40\n"
                     "c.en=50\n"
                     "text.en=What is\\nthe limit?\n"
                     "text.uk=Яка межа?\n"));

    const Result missing = Run({"show", "99", "--program-folder", m_program->path()});
    QCOMPARE(missing.exitCode, 1);
    QVERIFY(missing.err.contains("Nie ma pytania 99 w " + Dane() + "Katalog/pytania.txt"));
}

void TestCatalogueTool::helpForEveryCommand_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("shown");
    QTest::newRow("import") << QStringList{"import", "--help"} << 0
                            << "użycie: vialto-catalogue [--program-folder DIR] import KATALOG.xlsx";
    QTest::newRow("diff") << QStringList{"diff", "-h"} << 0 << "użycie: vialto-catalogue diff STARY.xlsx NOWY.xlsx";
    QTest::newRow("show") << QStringList{"show", "--help"} << 0 << "użycie: vialto-catalogue show NUMER";
    QTest::newRow("the tool") << QStringList{"--help"} << 0 << "vialto-catalogue diff STARY.xlsx";
    QTest::newRow("unknown command") << QStringList{"export"} << 2 << "nieznane polecenie: export";
    QTest::newRow("unknown option") << QStringList{"import", "k.xlsx", "--kategoria", "B"} << 2
                                    << "Unknown option 'kategoria'";
    QTest::newRow("missing workbook") << QStringList{"import"} << 2 << "użycie: vialto-catalogue";
}

void TestCatalogueTool::helpForEveryCommand()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, shown);
    const Result result = Run(arguments);
    QCOMPARE(result.exitCode, status);
    QVERIFY2((status == 0 ? result.out : result.err).contains(shown), qPrintable(result.out + result.err));
}

QTEST_GUILESS_MAIN(TestCatalogueTool)
#include "tst_tool.moc"
