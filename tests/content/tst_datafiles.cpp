#include "DataFiles.h"
#include "DataFolder.h"
#include "IniDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestDataFiles : public QObject
{
    Q_OBJECT

private slots:
    void splitsLinesAsTheSetFilesNeed_data();
    void splitsLinesAsTheSetFilesNeed();
    void missingFileReadsAsNothing();
    void readsOnlyBoundedRegularFiles_data();
    void readsOnlyBoundedRegularFiles();
    void pageCrossesToUtf8();
    void layoutOfTheDataFolder_data();
    void layoutOfTheDataFolder();
};

void TestDataFiles::splitsLinesAsTheSetFilesNeed_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF, final break") << QByteArray("12\r\n7\r\n") << QStringList{"12", "7"};
    QTest::newRow("LF, no final break") << QByteArray("12\n7") << QStringList{"12", "7"};
    QTest::newRow("CR alone") << QByteArray("12\r7\r") << QStringList{"12", "7"};
    QTest::newRow("empty line kept") << QByteArray("12\r\n\r\n7") << QStringList{"12", "", "7"};
    QTest::newRow("blanks kept") << QByteArray(" 12 \n") << QStringList{" 12 "};
    QTest::newRow("nothing") << QByteArray() << QStringList{};
    QTest::newRow("Windows-1250 letters") << QByteArray("\xb3\xf3\xbf\x6b\x6f\n") << QStringList{"łóżko"};
}

void TestDataFiles::splitsLinesAsTheSetFilesNeed()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, lines);
    QCOMPARE(DataFiles::SplitLines(text), lines);
}

void TestDataFiles::missingFileReadsAsNothing()
{
    QTemporaryDir dir;
    QVERIFY(!DataFiles::ReadLines(dir.filePath("B_1.txt")).has_value());
    QFile file(dir.filePath("B_1.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QCOMPARE(DataFiles::ReadLines(dir.filePath("B_1.txt")), std::optional<QStringList>(QStringList{}));
}

void TestDataFiles::readsOnlyBoundedRegularFiles_data()
{
    // What may stand in the place of a data file: each reader takes a regular file within the
    // cap of its kind and reads anything else as missing, at once.
    QTest::addColumn<QString>("reader");  // ini, set, page, bank
    QTest::addColumn<QString>("fixture"); // fifo, folder, zero (a link to /dev/zero), link (to a
                                          // good file), or the size of a file starting with text
    QTest::addColumn<bool>("read");
    QTest::newRow("INI file at its cap") << "ini" << QString::number(1 << 20) << true;
    QTest::newRow("INI file a byte over") << "ini" << QString::number((1 << 20) + 1) << false;
    QTest::newRow("150 MB settings file") << "ini" << QString::number(150000000) << false;
    QTest::newRow("INI file as a FIFO") << "ini"
                                        << "fifo" << false;
    QTest::newRow("INI file as a folder") << "ini"
                                          << "folder" << false;
    QTest::newRow("INI file linked to /dev/zero") << "ini"
                                                  << "zero" << false;
    QTest::newRow("INI file linked to a file") << "ini"
                                               << "link" << true;
    QTest::newRow("set file at its cap") << "set" << QString::number(64 << 10) << true;
    QTest::newRow("set file a byte over") << "set" << QString::number((64 << 10) + 1) << false;
    QTest::newRow("set file as a FIFO") << "set"
                                        << "fifo" << false;
    QTest::newRow("set file linked to /dev/zero") << "set"
                                                  << "zero" << false;
    QTest::newRow("page at its cap") << "page" << QString::number(1 << 20) << true;
    QTest::newRow("page a byte over") << "page" << QString::number((1 << 20) + 1) << false;
    QTest::newRow("page as a folder") << "page"
                                      << "folder" << false;
    QTest::newRow("page as a FIFO") << "page"
                                    << "fifo" << false;
    QTest::newRow("bank at its cap") << "bank" << QString::number(16 << 20) << true;
    QTest::newRow("bank a byte over") << "bank" << QString::number((16 << 20) + 1) << false;
    QTest::newRow("bank linked to /dev/zero") << "bank"
                                              << "zero" << false;
}

void TestDataFiles::readsOnlyBoundedRegularFiles()
{
    QFETCH(QString, reader);
    QFETCH(QString, fixture);
    QFETCH(bool, read);
    QTemporaryDir dir;
    const QString path = dir.filePath("plik");
    const QByteArray start("[B]\r\nCzas=30\r\n");
    const auto writeStart = [&](const QString &where, qint64 size) {
        QFile file(where);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(start);
        QVERIFY(file.resize(size)); // the rest a hole: the size without the bytes
    };
    if (fixture == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (fixture == "folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (fixture == "zero") {
        QVERIFY(QFile::link("/dev/zero", path));
    } else if (fixture == "link") {
        writeStart(dir.filePath("cel"), start.size());
        QVERIFY(QFile::link(dir.filePath("cel"), path));
    } else {
        writeStart(path, fixture.toLongLong());
    }

    if (reader == "ini") {
        const IniDocument ini = IniDocument::FromFile(path);
        QCOMPARE(ini.ReadInteger("B", "Czas", 25), read ? 30 : 25);
    } else if (reader == "set") {
        const std::optional<QStringList> lines = DataFiles::ReadLines(path);
        QCOMPARE(lines.has_value(), read);
        if (read)
            QCOMPARE(lines->first(), QStringLiteral("[B]"));
    } else {
        const DataFiles::Kind kind = reader == "page" ? DataFiles::Kind::Page : DataFiles::Kind::Bank;
        const std::optional<QByteArray> bytes = DataFiles::Read(path, kind);
        QCOMPARE(bytes.has_value(), read);
        if (read) {
            QCOMPARE(bytes->size(), QFileInfo(path).size());
            QVERIFY(bytes->startsWith(start));
        }
    }
}

void TestDataFiles::pageCrossesToUtf8()
{
    QCOMPARE(DataFiles::PageToUtf8("<p>Zak\xb3\x61\x64ka \x84\x94</p>"), QStringLiteral("<p>Zakładka „”</p>").toUtf8());
}

void TestDataFiles::layoutOfTheDataFolder_data()
{
    const DataFolder data(QStringLiteral("/opt/vialto/"));
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("exam settings") << data.ExamSettingsFile() << "/opt/vialto/Dane/Egzamin/Info.ini";
    QTest::newRow("exam set") << data.ExamSetFile("B_3.txt") << "/opt/vialto/Dane/Egzamin/B_3.txt";
    QTest::newRow("result sheet") << data.ResultSheetTemplate("B") << "/opt/vialto/Dane/Wydruki/B.html";
    QTest::newRow("sounds") << data.PassedSound() + ' ' + data.FailedSound()
                            << "/opt/vialto/Dane/dobrze.wav /opt/vialto/Dane/zle.wav";
    QTest::newRow("sections, Polish") << data.SectionListFile(Language::Polish) << "/opt/vialto/Dane/Nauka/Działy.ini";
    QTest::newRow("sections, English") << data.SectionListFile(Language::English)
                                       << "/opt/vialto/Dane/Nauka/EN_Działy.ini";
    QTest::newRow("bases, German") << data.LegalBasisFile(Language::German) << "/opt/vialto/Dane/Nauka/DE_Podstawy.ini";
    QTest::newRow("learning set") << data.LearnSetFile("B_znaki.txt") << "/opt/vialto/Dane/Nauka/B_znaki.txt";
    // A learning set name is a plain name; one with a path gives the folder, which is no set.
    QTest::newRow("learning set leading out") << data.LearnSetFile("../../../etc/passwd") << "/opt/vialto/Dane/Nauka/";
    QTest::newRow("learning set, absolute") << data.LearnSetFile("/etc/passwd") << "/opt/vialto/Dane/Nauka/";
    QTest::newRow("learning set, drive") << data.LearnSetFile("C:B_1.txt") << "/opt/vialto/Dane/Nauka/";
    QTest::newRow("learning set, backslash") << data.LearnSetFile("..\\Egzamin\\B_1.txt") << "/opt/vialto/Dane/Nauka/";
    QTest::newRow("learning set, dot dot") << data.LearnSetFile("..") << "/opt/vialto/Dane/Nauka/";
    QTest::newRow("hint map") << data.HintMapFile() << "/opt/vialto/Dane/Zasady/Zasady.ini";
    QTest::newRow("hint page") << data.HintTemplateFile() << "/opt/vialto/Dane/Zasady/Zasady.html";
    QTest::newRow("advert") << data.AdvertStartPage() << "/opt/vialto/Dane/Reklama/Reklama.html";
    QTest::newRow("bank resource") << Languages::BankResource(Language::English) << "PYTANIA_EN";
    QTest::newRow("hint resource") << Languages::HintResource(Language::German, "7") << "HTML_DE_7";
    QTest::newRow("Polish hint resource") << Languages::HintResource(Language::Polish, "7") << "HTML_7";
}

void TestDataFiles::layoutOfTheDataFolder()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(path, expected);
}

QTEST_GUILESS_MAIN(TestDataFiles)
#include "tst_datafiles.moc"
