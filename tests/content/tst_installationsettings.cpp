#include "IniDocument.h"
#include "InstallationSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestInstallationSettings : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryKeyOfTheTable();
    void numbersOutOfRangeKeepTheirDefaults_data();
    void numbersOutOfRangeKeepTheirDefaults();
    void missingFileGivesDefaults();
    void hostileFileGivesDefaults_data();
    void hostileFileGivesDefaults();
    void fileFollowsTheProgramFolder();
};

void TestInstallationSettings::readsEveryKeyOfTheTable()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("vialto.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("; comment\r\n[database]\r\n driver = postgresql \r\nHost=serwer\r\nPort=5433\r\nName=sala\r\n"
               "User=egzaminator\r\nBusyTimeout=0x10\r\n[Archive]\r\nPassword=tajne\r\nTempFolder=/var/tmp\r\n"
               "[Links]\r\nWebAddress=https://szko\xb3"
               "a.example/\r\nEmailAddress=biuro@szko\xb3"
               "a.example\r\n[Export]\r\nFolder=/mnt/dyskietka/\r\n[Keypad]\r\nSystemFolder=/opt/etc\r\n"
               "[station]\r\nuser=7\r\n[Egzamin32]\r\nBank=catalogue\r\n[Display]\r\nScale=auto\r\n");
    file.close();

    const InstallationSettings settings = InstallationSettings::Read(file.fileName());
    QCOMPARE(settings.databaseDriver, QStringLiteral("postgresql"));
    QCOMPARE(settings.databaseHost, QStringLiteral("serwer"));
    QCOMPARE(settings.databasePort, 5433);
    QCOMPARE(settings.databaseName, QStringLiteral("sala"));
    QCOMPARE(settings.databaseUser, QStringLiteral("egzaminator"));
    QCOMPARE(settings.databaseBusyTimeoutMs, 16);
    QCOMPARE(settings.archivePassword, QStringLiteral("tajne"));
    QCOMPARE(settings.archiveTempFolder, QStringLiteral("/var/tmp"));
    QCOMPARE(settings.webAddress, QStringLiteral("https://szkoła.example/"));
    QCOMPARE(settings.emailAddress, QStringLiteral("biuro@szkoła.example"));
    QCOMPARE(settings.exportFolder, QStringLiteral("/mnt/dyskietka/"));
    QCOMPARE(settings.systemFolder, QStringLiteral("/opt/etc"));
    QCOMPARE(settings.stationUser, 7);
    QCOMPARE(settings.exam32Bank, QStringLiteral("catalogue"));
    QCOMPARE(settings.displayScale, QStringLiteral("auto"));
    QCOMPARE(InstallationSettings::Keys().size(), 15);
}

void TestInstallationSettings::numbersOutOfRangeKeepTheirDefaults_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("busyTimeout");
    QTest::addColumn<int>("stationUser");
    QTest::newRow("not numbers") << QByteArray("[Database]\nPort=zero\nBusyTimeout=dużo\n[Station]\nUser=Jan") << 5432
                                 << 30000 << 1;
    QTest::newRow("out of range") << QByteArray("[Database]\nPort=70000\nBusyTimeout=-1\n[Station]\nUser=0") << 5432
                                  << 30000 << 1;
    QTest::newRow("edges") << QByteArray("[Database]\nPort=65535\nBusyTimeout=0\n[Station]\nUser=1") << 65535 << 0 << 1;
    QTest::newRow("empty values") << QByteArray("[Database]\nPort=\nBusyTimeout=\n[Station]\nUser=") << 5432 << 30000
                                  << 1;
    QTest::newRow("the longest wait") << QByteArray("[Database]\nBusyTimeout=300000") << 5432 << 300000 << 1;
    QTest::newRow("beyond the longest wait") << QByteArray("[Database]\nBusyTimeout=300001") << 5432 << 30000 << 1;
    QTest::newRow("weeks of waiting") << QByteArray("[Database]\nBusyTimeout=0x7FFFFFFF") << 5432 << 30000 << 1;
}

void TestInstallationSettings::numbersOutOfRangeKeepTheirDefaults()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, port);
    QFETCH(int, busyTimeout);
    QFETCH(int, stationUser);
    const InstallationSettings settings = InstallationSettings::FromIni(IniDocument::FromBytes(ini));
    QCOMPARE(settings.databasePort, port);
    QCOMPARE(settings.databaseBusyTimeoutMs, busyTimeout);
    QCOMPARE(settings.stationUser, stationUser);
}

void TestInstallationSettings::missingFileGivesDefaults()
{
    const InstallationSettings settings = InstallationSettings::Read(QStringLiteral("/nonexistent/vialto.ini"));
    const InstallationSettings defaults;
    QCOMPARE(settings.databaseDriver, QStringLiteral("sqlite"));
    QCOMPARE(settings.databaseBusyTimeoutMs, 30000);
    QCOMPARE(settings.webAddress, QStringLiteral("https://www.vialto.example/"));
    QCOMPARE(settings.exportFolder, QString()); // no drive: the sheet goes to Kopia
    QCOMPARE(settings.systemFolder, QStringLiteral("/etc"));
    QCOMPARE(settings.stationUser, 1);
    QCOMPARE(settings.archivePassword, defaults.archivePassword);
}

void TestInstallationSettings::hostileFileGivesDefaults_data()
{
    // A settings file anyone with write rights to the program folder could replace.
    QTest::addColumn<QString>("fixture"); // fifo, folder, zero, or the size of a file
    QTest::addColumn<bool>("read");
    QTest::newRow("a FIFO") << "fifo" << false;
    QTest::newRow("a folder") << "folder" << false;
    QTest::newRow("a link to /dev/zero") << "zero" << false;
    QTest::newRow("a line of 150 MB") << QString::number(150000000) << false;
    QTest::newRow("a byte over the cap") << QString::number((1 << 20) + 1) << false;
    QTest::newRow("a line up to the cap") << QString::number(1 << 20) << true;
}

// Read once, at start-up: whatever stands there gives the defaults at once, without waiting,
// and without reading more than the cap of an INI file.
void TestInstallationSettings::hostileFileGivesDefaults()
{
    QFETCH(QString, fixture);
    QFETCH(bool, read);
    QTemporaryDir dir;
    const QString path = dir.filePath("vialto.ini");
    const QByteArray start("[Links]\r\nWebAddress=https://");
    qint64 size = 0;
    if (fixture == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (fixture == "folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (fixture == "zero") {
        QVERIFY(QFile::link("/dev/zero", path));
    } else {
        size = fixture.toLongLong();
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(start);
        // A line that fills the file (written where it is read, a hole where it is not).
        if (read)
            file.write(QByteArray(size - start.size(), 'w'));
        else
            QVERIFY(file.resize(size));
    }
    const InstallationSettings settings = InstallationSettings::Read(path);
    if (read)
        QCOMPARE(settings.webAddress.size(), size - QByteArray("[Links]\r\nWebAddress=").size());
    else
        QCOMPARE(settings.webAddress, InstallationSettings().webAddress);
}

void TestInstallationSettings::fileFollowsTheProgramFolder()
{
    qunsetenv("VIALTO_SETTINGS");
    QCOMPARE(InstallationSettings::FileFor(QStringLiteral("/opt/vialto/")), QStringLiteral("/opt/vialto/vialto.ini"));
    qputenv("VIALTO_SETTINGS", "/etc/vialto/stanowisko.ini");
    QCOMPARE(InstallationSettings::FileFor(QStringLiteral("/opt/vialto/")),
             QStringLiteral("/etc/vialto/stanowisko.ini"));
    qunsetenv("VIALTO_SETTINGS");
}

QTEST_GUILESS_MAIN(TestInstallationSettings)
#include "tst_installationsettings.moc"
