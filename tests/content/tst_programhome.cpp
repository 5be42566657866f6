// The writable program folder of an installed program: made on first use from the installed
// folder, and after an upgrade the delivered content replaced, the settings merged and the
// school's database, Kopia and own files left as they were.
#include "ProgramHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

bool Write(const QString &path, const QByteArray &bytes, int ageSeconds = 0)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    // Each version of a delivered file has a time of its own, as a package's files have.
    file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
    return true;
}

QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// An installed folder as the package lays it out.
struct Installed
{
    QTemporaryDir dir;
    QString Path() const { return dir.path() + QLatin1Char('/'); }

    Installed()
    {
        Write(Path() + "vialto-installed", "1.0.0\n", 100);
        Write(Path() + "vialto",
              "\x7f"
              "ELF program",
              100);
        Write(Path() + "Dane/Egzamin/B_1.txt", "set one", 100);
        Write(Path() + "Dane/Nauka/old.ini", "section kept in 1.0", 100);
        Write(Path() + "fonts/face.ttf", "face", 100);
        Write(Path() + "img.db", "pictures 1.0", 100);
        Write(Path() + "baza.db", "empty database", 100);
        Write(Path() + "vialto.ini", "[Database]\r\n;Driver=sqlite\r\n\r\n[Export]\r\n;Folder=/media/floppy/\r\n", 100);
    }
};

} // namespace

class TestProgramHome : public QObject
{
    Q_OBJECT

private slots:
    void firstUseCopiesTheDeliveredContentOnly();
    void upgradeReplacesContentAndKeepsTheSchoolsFiles();
    void unchangedInstallationCopiesNothing();
    void mergedSettings_data();
    void mergedSettings();
    void folderOfARun_data();
    void folderOfARun();
    void sharedFolderKeepsNewFilesGroupWritable();
    void folderThatCannotBeMadeIsReported();
};

void TestProgramHome::firstUseCopiesTheDeliveredContentOnly()
{
    Installed installed;
    QTemporaryDir parent;
    const QString home = parent.path() + QStringLiteral("/vialto/");

    const ProgramHome::Outcome outcome = ProgramHome::Prepare(installed.Path(), home);
    QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
    for (const char *file :
         {"Dane/Egzamin/B_1.txt", "Dane/Nauka/old.ini", "fonts/face.ttf", "img.db", "baza.db", "vialto.ini"})
        QCOMPARE(Read(home + file), Read(installed.Path() + file));
    QVERIFY(!QFileInfo::exists(home + "vialto"));
    QVERIFY(!QFileInfo::exists(home + "vialto-installed"));
    QCOMPARE(outcome.copied.size(), 6);
}

void TestProgramHome::upgradeReplacesContentAndKeepsTheSchoolsFiles()
{
    Installed installed;
    QTemporaryDir homeDir;
    const QString home = homeDir.path() + QLatin1Char('/');
    QVERIFY(ProgramHome::Prepare(installed.Path(), home).error.isEmpty());

    // The school works: results in its database, a changed setting, sheets in Kopia, a file
    // of its own beside the delivered sets.
    QVERIFY(Write(home + "baza.db", "the school's results"));
    QVERIFY(Write(home + "vialto.ini", "[Database]\r\n;Driver=sqlite\r\n\r\n[Export]\r\nFolder=/mnt/usb/\r\n"));
    QVERIFY(Write(home + "Kopia/1_2026.weo", "sheet"));
    QVERIFY(Write(home + "Dane/Egzamin/own.txt", "the school's notes"));

    // The upgrade: a changed set, a new one, a dropped section, new pictures, a new empty
    // database and settings file with a new key.
    QVERIFY(Write(installed.Path() + "Dane/Egzamin/B_1.txt", "set one, corrected", 10));
    QVERIFY(Write(installed.Path() + "Dane/Egzamin/B_2.txt", "set two", 10));
    QVERIFY(QFile::remove(installed.Path() + "Dane/Nauka/old.ini"));
    QVERIFY(Write(installed.Path() + "img.db", "pictures 1.1", 10));
    QVERIFY(Write(installed.Path() + "baza.db", "empty database 1.1", 10));
    QVERIFY(Write(installed.Path() + "vialto.ini",
                  "[Database]\r\n;Driver=sqlite\r\n;BusyTimeout=30000\r\n\r\n[Export]\r\n; where sheets go\r\n"
                  ";Folder=/media/floppy/\r\n",
                  10));

    const ProgramHome::Outcome outcome = ProgramHome::Prepare(installed.Path(), home);
    QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
    QCOMPARE(Read(home + "Dane/Egzamin/B_1.txt"), QByteArray("set one, corrected"));
    QCOMPARE(Read(home + "Dane/Egzamin/B_2.txt"), QByteArray("set two"));
    QCOMPARE(Read(home + "img.db"), QByteArray("pictures 1.1"));
    QVERIFY(!QFileInfo::exists(home + "Dane/Nauka/old.ini"));
    QCOMPARE(outcome.removed, QStringList{QStringLiteral("Dane/Nauka/old.ini")});
    QVERIFY(outcome.settingsMerged);
    QCOMPARE(Read(home + "vialto.ini"),
             QByteArray("[Database]\r\n;Driver=sqlite\r\n;BusyTimeout=30000\r\n\r\n"
                        "[Export]\r\n; where sheets go\r\nFolder=/mnt/usb/\r\n"));
    QCOMPARE(Read(home + "baza.db"), QByteArray("the school's results"));
    QCOMPARE(Read(home + "Kopia/1_2026.weo"), QByteArray("sheet"));
    QCOMPARE(Read(home + "Dane/Egzamin/own.txt"), QByteArray("the school's notes"));
}

void TestProgramHome::unchangedInstallationCopiesNothing()
{
    Installed installed;
    QTemporaryDir homeDir;
    const QString home = homeDir.path() + QLatin1Char('/');
    QVERIFY(ProgramHome::Prepare(installed.Path(), home).error.isEmpty());
    QVERIFY(Write(home + "vialto.ini", "[Export]\r\nFolder=/mnt/usb/\r\n"));

    const ProgramHome::Outcome again = ProgramHome::Prepare(installed.Path(), home);
    QVERIFY(again.error.isEmpty());
    QVERIFY2(again.copied.isEmpty(), qPrintable(again.copied.join(QLatin1Char(' '))));
    QVERIFY(!again.settingsMerged);
    QCOMPARE(Read(home + "vialto.ini"), QByteArray("[Export]\r\nFolder=/mnt/usb/\r\n"));

    // A delivered file lost from the folder comes back.
    QVERIFY(QFile::remove(home + "Dane/Egzamin/B_1.txt"));
    QCOMPARE(ProgramHome::Prepare(installed.Path(), home).copied, QStringList{QStringLiteral("Dane/Egzamin/B_1.txt")});
}

void TestProgramHome::mergedSettings_data()
{
    QTest::addColumn<QByteArray>("delivered");
    QTest::addColumn<QByteArray>("school");
    QTest::addColumn<QByteArray>("merged");

    QTest::newRow("commented key takes the school's value in place")
        << QByteArray("[A]\n;X=1\n;Y=2\n") << QByteArray("[A]\nY=5\n") << QByteArray("[A]\n;X=1\nY=5\n");
    QTest::newRow("key set in the new file takes the school's value")
        << QByteArray("[A]\nX=1\n") << QByteArray("[A]\nX=2\n") << QByteArray("[A]\nX=2\n");
    QTest::newRow("key unknown to the new file goes to the end of its section")
        << QByteArray("[A]\n;X=1\n\n[B]\n") << QByteArray("[A]\nZ=3\n") << QByteArray("[A]\n;X=1\nZ=3\n\n[B]\n");
    QTest::newRow("section unknown to the new file is added with its key")
        << QByteArray("[A]\n;X=1\n") << QByteArray("[Own]\nK=v\n") << QByteArray("[A]\n;X=1\n\n[Own]\nK=v\n");
    QTest::newRow("letter case of sections and keys does not matter")
        << QByteArray("[Export]\n;Folder=/media/floppy/\n") << QByteArray("[export]\nfolder=/mnt/\n")
        << QByteArray("[Export]\nfolder=/mnt/\n");
    QTest::newRow("the school's comments stay out, line ends of the new file stay")
        << QByteArray("[A]\r\n;X=1\r\n") << QByteArray("; mine\n[A]\n;X=9\n") << QByteArray("[A]\r\n;X=1\r\n");
    QTest::newRow("a value in Windows-1250 is carried byte for byte")
        << QByteArray("[Links]\n;WebAddress=\n")
        << QByteArray("[Links]\nWebAddress=https://szko\xb3"
                      "a.example/\n")
        << QByteArray("[Links]\nWebAddress=https://szko\xb3"
                      "a.example/\n");
}

void TestProgramHome::mergedSettings()
{
    QFETCH(QByteArray, delivered);
    QFETCH(QByteArray, school);
    QFETCH(QByteArray, merged);
    QCOMPARE(ProgramHome::MergedSettings(delivered, school), merged);
}

void TestProgramHome::folderOfARun_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("explicitFolder");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("chosen"); // "APP" for the program's own folder

    QTest::newRow("build tree") << false << QString() << QStringLiteral("/home/a/v") << QStringLiteral("APP");
    QTest::newRow("build tree, folder given")
        << false << QStringLiteral("/srv/x") << QString() << QStringLiteral("/srv/x/");
    QTest::newRow("installed") << true << QString() << QString() << QStringLiteral("/var/lib/vialto/");
    QTest::newRow("installed, a user's own")
        << true << QString() << QStringLiteral("/home/a/v") << QStringLiteral("/home/a/v/");
    QTest::newRow("installed, folder given wins")
        << true << QStringLiteral("/srv/x/") << QStringLiteral("/home/a/v") << QStringLiteral("/srv/x/");
}

void TestProgramHome::folderOfARun()
{
    QFETCH(bool, installed);
    QFETCH(QString, explicitFolder);
    QFETCH(QString, home);
    QFETCH(QString, chosen);
    QTemporaryDir application;
    if (installed)
        QVERIFY(Write(application.filePath("vialto-installed"), "1.0.0\n"));
    if (home.isEmpty())
        qunsetenv("VIALTO_HOME");
    else
        qputenv("VIALTO_HOME", home.toUtf8());
    const QString expected = chosen == QLatin1String("APP") ? application.path() + QLatin1Char('/') : chosen;
    QCOMPARE(ProgramHome::Choose(explicitFolder, application.path()), expected);
    qunsetenv("VIALTO_HOME");
}

void TestProgramHome::sharedFolderKeepsNewFilesGroupWritable()
{
    Installed installed;
    QTemporaryDir homeDir;
    QVERIFY(::chmod(QFile::encodeName(homeDir.path()).constData(), 02775) == 0);
    const mode_t saved = ::umask(022);
    const ProgramHome::Outcome outcome = ProgramHome::Prepare(installed.Path(), homeDir.path());
    const mode_t after = ::umask(saved);
    QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
    QCOMPARE(after & 020, mode_t(0)); // what the run makes later (journals, sheets) too
    for (const char *file : {"baza.db", "vialto.ini", "Dane/Egzamin/B_1.txt"}) {
        struct stat info;
        QVERIFY(::stat(QFile::encodeName(homeDir.filePath(file)).constData(), &info) == 0);
        QVERIFY2(info.st_mode & S_IWGRP, file);
    }
}

void TestProgramHome::folderThatCannotBeMadeIsReported()
{
    Installed installed;
    QTemporaryDir parent;
    QVERIFY(Write(parent.filePath("file"), "not a folder"));
    const ProgramHome::Outcome outcome = ProgramHome::Prepare(installed.Path(), parent.filePath("file/vialto"));
    QVERIFY(!outcome.error.isEmpty());
}

QTEST_GUILESS_MAIN(TestProgramHome)
#include "tst_programhome.moc"
