#include "DataFolder.h"
#include "Exam32Bank.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Header = "format=vialto-exam32\nversion=1\nsource=own32\ntitle=Próba\n\n";

// A good basic and a good specialist question around the block under test, so that each
// case shows that only the faulty block is left out.
QByteArray bankAround(const QByteArray &block)
{
    return Header + "number=1\nkind=basic\ntext=Pierwsze\nanswer=T\n\n" + block
        + "\n\nnumber=2\nkind=specialist\ntext=Drugie\na=x\nb=y\nc=z\nanswer=C\n";
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QList<int> numbers(const Exam32Bank &bank)
{
    QList<int> list;
    for (const Exam32Question &q : bank.Questions())
        list.append(q.number);
    return list;
}

} // namespace

class TestExam32Bank : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryField();
    void linesAndEscapes();
    void faultyBlocksAreLeftOutAndNamed_data();
    void faultyBlocksAreLeftOutAndNamed();
    void badHeadersRefuseTheWholeFile_data();
    void badHeadersRefuseTheWholeFile();
    void refusesWhatIsNoRegularFileOrTooLarge();
    void theSettingChoosesTheBank_data();
    void theSettingChoosesTheBank();
};

void TestExam32Bank::readsEveryField()
{
    const Exam32Bank bank = Exam32Bank::Parse(Header
                                              + "number=1234\nkind=specialist\ntext=Jak?\na=Tak\nb=Nie\nc=Może\n"
                                                "answer=B\npoints=2\nmedia=1234.MP4\ncategories= A , b,T\n"
                                                "topic=Pierwszeństwo\nbasis=art. 25 ust. 1 PoRD\n"
                                                "text.en=How?\nb.uk=Ні\nfuture=ignored\n\n"
                                                "number=7\nkind=basic\ntext=Czy?\nanswer=N\nmedia=7.png\n");
    QVERIFY(bank.IsReadable());
    QVERIFY2(bank.Problems().isEmpty(), qPrintable(bank.Problems().join('\n')));
    QCOMPARE(bank.Source(), QStringLiteral("own32"));
    QCOMPARE(bank.Title(), QStringLiteral("Próba"));
    QCOMPARE(numbers(bank), (QList<int>{1234, 7}));

    const Exam32Question &q = bank.Questions().at(0);
    QVERIFY(!q.IsBasic());
    QCOMPARE(q.text, QStringLiteral("Jak?"));
    QCOMPARE(q.c, QStringLiteral("Może"));
    QCOMPARE(q.answer, QChar('B'));
    QCOMPARE(q.points, 2);
    QVERIFY(q.HasFilm() && !q.HasPicture());
    QCOMPARE(q.categories, (QStringList{"A", "B", "T"}));
    QVERIFY(q.InCategory("b"));
    QCOMPARE(q.basis, QStringLiteral("art. 25 ust. 1 PoRD"));
    QCOMPARE(q.translations.value("text.en"), QStringLiteral("How?"));
    QCOMPARE(q.translations.value("b.uk"), QStringLiteral("Ні"));
    QCOMPARE(q.line, 6);

    const Exam32Question &basic = bank.Questions().at(1);
    QVERIFY(basic.IsBasic());
    QCOMPARE(basic.points, 0);
    QVERIFY(basic.HasPicture());
    QCOMPARE(basic.categories, QStringList{"B"});
}

void TestExam32Bank::linesAndEscapes()
{
    // A BOM, CR LF, comments inside and between blocks, several empty lines, a value kept
    // with its spaces and '=' signs, and the two escapes.
    const QByteArray text = "\xEF\xBB\xBF# nagłówek\r\nformat = vialto-exam32\r\nversion=1\r\nsource=catalogue\r\n"
                            "\r\n \r\n\r\n# pytanie\r\nnumber=3\r\n# w środku\r\nkind=basic\r\n"
                            "text= a=b \\n druga \\\\n \\x\r\nanswer=T";
    const Exam32Bank bank = Exam32Bank::Parse(text);
    QVERIFY2(bank.Problems().isEmpty(), qPrintable(bank.Problems().join('\n')));
    QCOMPARE(bank.Source(), QStringLiteral("catalogue"));
    QCOMPARE(bank.Questions().size(), std::size_t(1));
    QCOMPARE(bank.Questions().at(0).text, QStringLiteral(" a=b \n druga \\n \\x"));
    QCOMPARE(bank.Questions().at(0).line, 9);
}

void TestExam32Bank::faultyBlocksAreLeftOutAndNamed_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QString>("problem");
    // The block under test starts on line 11.
    QTest::newRow("no number") << QByteArray("kind=basic\ntext=x\nanswer=T") << "pytania.txt:11: brak numeru (number)";
    QTest::newRow("number zero") << QByteArray("number=0\nkind=basic\ntext=x\nanswer=T")
                                 << "pytania.txt:11: numer „0” nie jest liczbą dodatnią";
    QTest::newRow("number with sign") << QByteArray("number=+5\nkind=basic\ntext=x\nanswer=T")
                                      << "pytania.txt:11: numer „+5” nie jest liczbą dodatnią";
    QTest::newRow("number twice in the bank") << QByteArray("number=1\nkind=basic\ntext=x\nanswer=T")
                                              << "pytania.txt:11: pytanie 1: numer powtórzony (pierwszy w wierszu 6)";
    QTest::newRow("no answer") << QByteArray("number=9\nkind=basic\ntext=x")
                               << "pytania.txt:11: pytanie 9: brak odpowiedzi (answer)";
    QTest::newRow("unknown kind") << QByteArray("number=9\nkind=tricky\ntext=x\nanswer=T")
                                  << "pytania.txt:12: pytanie 9: nieznany rodzaj „tricky” (basic albo specialist)";
    QTest::newRow("empty text") << QByteArray("number=9\nkind=basic\ntext=  \nanswer=T")
                                << "pytania.txt:11: pytanie 9: brak treści (text)";
    QTest::newRow("basic answered A") << QByteArray("number=9\nkind=basic\ntext=x\nanswer=A")
                                      << "pytania.txt:14: pytanie 9: odpowiedź „A” nie jest jedną z T, N";
    QTest::newRow("specialist answered T") << QByteArray("number=9\nkind=specialist\ntext=x\na=1\nb=2\nc=3\nanswer=T")
                                           << "pytania.txt:17: pytanie 9: odpowiedź „T” nie jest jedną z A, B, C";
    QTest::newRow("two answers") << QByteArray("number=9\nkind=specialist\ntext=x\na=1\nb=2\nc=3\nanswer=AB")
                                 << "pytania.txt:17: pytanie 9: odpowiedź „AB” nie jest jedną z A, B, C";
    QTest::newRow("specialist without c") << QByteArray("number=9\nkind=specialist\ntext=x\na=1\nb=2\nanswer=A")
                                          << "pytania.txt:11: pytanie 9: brak odpowiedzi C (c)";
    QTest::newRow("basic with choices") << QByteArray("number=9\nkind=basic\ntext=x\na=1\nanswer=T")
                                        << "pytania.txt:14: pytanie 9: pytanie podstawowe nie ma odpowiedzi A, B, C";
    QTest::newRow("points 4") << QByteArray("number=9\nkind=basic\ntext=x\nanswer=T\npoints=4")
                              << "pytania.txt:15: pytanie 9: punkty „4” spoza 1–3";
    QTest::newRow("media path") << QByteArray("number=9\nkind=basic\ntext=x\nanswer=T\nmedia=../baza.db.jpg")
                                << "pytania.txt:15: pytanie 9: plik mediów „../baza.db.jpg” nie jest samą nazwą pliku";
    QTest::newRow("media folder") << QByteArray("number=9\nkind=basic\ntext=x\nanswer=T\nmedia=sub\\9.jpg")
                                  << "pytania.txt:15: pytanie 9: plik mediów „sub\\9.jpg” nie jest samą nazwą pliku";
    QTest::newRow("media type") << QByteArray("number=9\nkind=basic\ntext=x\nanswer=T\nmedia=9.gif")
                                << "pytania.txt:15: pytanie 9: plik mediów „9.gif” nie jest obrazem (jpg, jpeg, png) "
                                   "ani filmem (mp4, wmv)";
    QTest::newRow("empty category") << QByteArray("number=9\nkind=basic\ntext=x\nanswer=T\ncategories=B,,C")
                                    << "pytania.txt:15: pytanie 9: pusta kategoria na liście „B,,C”";
    QTest::newRow("key twice") << QByteArray("number=9\nkind=basic\ntext=x\ntext=y\nanswer=T")
                               << "pytania.txt:14: klucz „text” drugi raz w bloku";
    QTest::newRow("line without =") << QByteArray("number=9\nkind=basic\ntext=x\nanswer T")
                                    << "pytania.txt:14: wiersz bez znaku „=”";
    QTest::newRow("not UTF-8") << QByteArray("number=9\nkind=basic\ntext=za\xbf\xf3\xb3w\nanswer=T")
                               << "pytania.txt:13: tekst nie jest w UTF-8";
}

void TestExam32Bank::faultyBlocksAreLeftOutAndNamed()
{
    QFETCH(QByteArray, block);
    QFETCH(QString, problem);
    const Exam32Bank bank = Exam32Bank::Parse(bankAround(block));
    QVERIFY(bank.IsReadable());
    QCOMPARE(bank.Problems(), QStringList{problem});
    QCOMPARE(numbers(bank), (QList<int>{1, 2}));
}

void TestExam32Bank::badHeadersRefuseTheWholeFile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("problem");
    const QByteArray question = "\n\nnumber=1\nkind=basic\ntext=x\nanswer=T\n";
    QTest::newRow("empty") << QByteArray("\n# only a comment\n")
                           << "pytania.txt:1: plik jest pusty, brak nagłówka banku";
    QTest::newRow("a question first") << QByteArray("number=1\nkind=basic\ntext=x\nanswer=T\n")
                                      << "pytania.txt:1: to nie jest bank pytań (nagłówek bez format=vialto-exam32)";
    QTest::newRow("other format") << QByteArray("format=vialto-sets\nversion=1\nsource=own32") + question
                                  << "pytania.txt:1: to nie jest bank pytań (nagłówek bez format=vialto-exam32)";
    QTest::newRow("later version") << QByteArray("format=vialto-exam32\nversion=2\nsource=own32") + question
                                   << "pytania.txt:2: nieobsługiwana wersja banku „2” (czytana jest wersja 1)";
    QTest::newRow("no source") << QByteArray("format=vialto-exam32\nversion=1") + question
                               << "pytania.txt:1: nieznane źródło banku „” (own32 albo catalogue)";
    QTest::newRow("header key twice") << QByteArray("format=vialto-exam32\nformat=x\nversion=1\nsource=own32")
            + question << "pytania.txt:2: nagłówek: klucz „format” drugi raz w bloku";
}

void TestExam32Bank::badHeadersRefuseTheWholeFile()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, problem);
    const Exam32Bank bank = Exam32Bank::Parse(text);
    QVERIFY(!bank.IsReadable());
    QVERIFY(bank.Questions().empty());
    QCOMPARE(bank.Problems(), QStringList{problem});
}

void TestExam32Bank::refusesWhatIsNoRegularFileOrTooLarge()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo/");
    QDir().mkpath(fifo);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo + "pytania.txt").constData(), 0600), 0);
    const QString folder = dir.filePath("folder/");
    QDir().mkpath(folder + "pytania.txt");
    const QString large = dir.filePath("large/");
    QByteArray big = bankAround("number=3\nkind=basic\ntext=x\nanswer=T");
    big.append(QByteArray(Exam32Bank::MaxFileSize - big.size() + 1, '\n'));
    writeFile(large + "pytania.txt", big);
    const QString atCap = dir.filePath("cap/");
    big.chop(1);
    writeFile(atCap + "pytania.txt", big);

    for (const QString &refused : {fifo, folder, large, dir.filePath("missing/")}) {
        const Exam32Bank bank = Exam32Bank::ReadFolder(refused);
        QVERIFY2(!bank.IsReadable(), qPrintable(refused));
        QCOMPARE(bank.Problems().size(), 1);
        QVERIFY(bank.Problems().at(0).startsWith(refused + "pytania.txt: nie można odczytać pliku"));
    }
    const Exam32Bank read = Exam32Bank::ReadFolder(atCap);
    QCOMPARE(numbers(read), (QList<int>{1, 3, 2}));
    QCOMPARE(read.MediaPath(read.Questions().at(0)), QString());
}

void TestExam32Bank::theSettingChoosesTheBank_data()
{
    QTest::addColumn<bool>("catalogueInstalled");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("source");
    QTest::newRow("auto with a catalogue") << true << "auto"
                                           << "catalogue";
    QTest::newRow("auto without one") << false << "auto"
                                      << "own32";
    QTest::newRow("unknown value is auto") << true << "oba"
                                           << "catalogue";
    QTest::newRow("own beside a catalogue") << true << "Own"
                                            << "own32";
    QTest::newRow("catalogue") << true << "catalogue"
                               << "catalogue";
    QTest::newRow("catalogue that is missing") << false << "catalogue"
                                               << "";
}

void TestExam32Bank::theSettingChoosesTheBank()
{
    QFETCH(bool, catalogueInstalled);
    QFETCH(QString, setting);
    QFETCH(QString, source);
    QTemporaryDir dir;
    const DataFolder data(dir.path() + "/");
    writeFile(data.Exam32Folder() + "pytania.txt", bankAround("number=3\nkind=basic\ntext=x\nanswer=T\nmedia=3.jpg"));
    QByteArray catalogue = bankAround("");
    catalogue.replace("source=own32", "source=catalogue");
    if (catalogueInstalled)
        writeFile(data.CatalogueFolder() + "pytania.txt", catalogue);
    else
        writeFile(data.CatalogueFolder() + "pytania.txt", "format=vialto-exam32\nversion=9\n"); // unreadable

    const Exam32Bank bank = Exam32Bank::ReadInstalled(data, setting);
    QCOMPARE(bank.Source(), source);
    if (source == "own32")
        QCOMPARE(bank.MediaPath(*bank.Find(3)), data.Exam32Folder() + "media/3.jpg");
    QCOMPARE(bank.IsReadable(), !source.isEmpty());
}

QTEST_GUILESS_MAIN(TestExam32Bank)
#include "tst_exam32bank.moc"
