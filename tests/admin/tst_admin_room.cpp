// An exam room in two commands, on a PostgreSQL server of the test's own that asks clients on
// TCP for a password (SCRAM), as a school's server does: "room setup" on the server, "room
// join" on two stations, both storing results into one organised exam through the program's
// own store, "room status" listing them. The password appears in no output, log, settings
// file or process command line.
#include "Room.h"

#include <Database.h>
#include <DatabaseSettings.h>
#include <InstallationSettings.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kPgBin = QStringLiteral("/usr/lib/postgresql/15/bin/");

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int Mode(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// A PostgreSQL server in a temporary folder: trust on its socket (the server's administrator),
// SCRAM passwords on 127.0.0.1 (the stations), every statement logged.
class PasswordServer
{
public:
    PasswordServer()
    {
        if (!QFileInfo(kPgBin + QStringLiteral("initdb")).isExecutable()) {
            m_error = QStringLiteral("no PostgreSQL 15 server programs");
            return;
        }
        // The server runs as postgres when the test runs as root.
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0777);
        if (!Run(kPgBin + QStringLiteral("initdb"),
                 {QStringLiteral("-D"), Data(), QStringLiteral("-U"), QStringLiteral("postgres"),
                  QStringLiteral("--auth-local=trust"), QStringLiteral("--auth-host=scram-sha-256"),
                  QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8")}))
            return;
        for (int attempt = 0; attempt < 20; ++attempt) {
            m_port = 56000 + int((::getpid() * 7 + attempt * 131) % 4000);
            if (Run(kPgBin + QStringLiteral("pg_ctl"),
                    {QStringLiteral("-D"), Data(), QStringLiteral("-l"), Log(), QStringLiteral("-w"),
                     QStringLiteral("-o"),
                     QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -k %2 -c fsync=off -c log_statement=all "
                                    "-c log_connections=on")
                         .arg(m_port)
                         .arg(Data()),
                     QStringLiteral("start")})) {
                m_error.clear();
                m_running = true;
                return;
            }
        }
    }
    ~PasswordServer()
    {
        if (m_running)
            Run(kPgBin + QStringLiteral("pg_ctl"),
                {QStringLiteral("-D"), Data(), QStringLiteral("-m"), QStringLiteral("immediate"),
                 QStringLiteral("stop")});
    }

    QString Error() const { return m_error; }
    int Port() const { return m_port; }
    QString Socket() const { return Data(); }
    QString Log() const { return m_dir.filePath(QStringLiteral("server.log")); }

private:
    QString Data() const { return m_dir.filePath(QStringLiteral("data")); }

    bool Run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        if (::geteuid() == 0)
            process.start(QStringLiteral("runuser"),
                          QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program}
                              + arguments);
        else
            process.start(program, arguments);
        process.waitForFinished(60000);
        if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
            return true;
        m_error = QStringLiteral("%1: %2").arg(program, QString::fromLocal8Bit(process.readAll()));
        return false;
    }

    QTemporaryDir m_dir;
    QString m_error;
    int m_port = 0;
    bool m_running = false;
};

struct ToolRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

} // namespace

class TestAdminRoom : public QObject
{
    Q_OBJECT

private slots:
    void passwordEntries_data();
    void passwordEntries();
    void roomInTwoCommands();

private:
    // vialto-admin in its own session (no terminal to show anything on), with the home
    // folder given; every command line of every process seen meanwhile is collected.
    ToolRun Admin(const QString &home, const QStringList &arguments, const QByteArray &input = {});

    QSet<QByteArray> m_commandLines;
};

void TestAdminRoom::passwordEntries_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("new file") << QByteArray() << QStringLiteral("abc") << QByteArray("srv:5432:vialto:vialto:abc\n");
    QTest::newRow("other entries kept, the same one replaced")
        << QByteArray("other:5432:*:ola:x\nsrv:5432:vialto:vialto:old\n*:*:*:postgres:y") << QStringLiteral("new")
        << QByteArray("other:5432:*:ola:x\n*:*:*:postgres:y\nsrv:5432:vialto:vialto:new\n");
    QTest::newRow("another port is another entry")
        << QByteArray("srv:5433:vialto:vialto:old\n") << QStringLiteral("new")
        << QByteArray("srv:5433:vialto:vialto:old\nsrv:5432:vialto:vialto:new\n");
    QTest::newRow("colon and backslash escaped")
        << QByteArray() << QStringLiteral("a:b\\c") << QByteArray("srv:5432:vialto:vialto:a\\:b\\\\c\n");
}

void TestAdminRoom::passwordEntries()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, password);
    QFETCH(QByteArray, after);
    QCOMPARE(Room::WithPasswordEntry(before, QStringLiteral("srv"), 5432, QStringLiteral("vialto"),
                                     QStringLiteral("vialto"), password),
             after);
}

ToolRun TestAdminRoom::Admin(const QString &home, const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.remove(QStringLiteral("PGPASSFILE"));
    environment.remove(QStringLiteral("PGPASSWORD"));
    process.setProcessEnvironment(environment);
    process.start(
        QStringLiteral("setsid"),
        QStringList{QStringLiteral("-w"), qEnvironmentVariable("VIALTO_PROGRAM_DIR") + QStringLiteral("vialto-admin")}
            + arguments);
    process.waitForStarted();
    process.write(input);
    process.closeWriteChannel();
    while (!process.waitForFinished(10)) {
        if (process.state() == QProcess::NotRunning)
            break;
        const QStringList pids = QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs);
        for (const QString &pid : pids)
            m_commandLines.insert(ReadFile(QStringLiteral("/proc/%1/cmdline").arg(pid)));
    }
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

void TestAdminRoom::roomInTwoCommands()
{
    if (QStandardPaths::findExecutable(QStringLiteral("setsid")).isEmpty())
        QSKIP("no setsid");
    PasswordServer server;
    QVERIFY2(server.Error().isEmpty(), qPrintable(server.Error()));
    const QString port = QString::number(server.Port());

    QTemporaryDir office;
    QTemporaryDir stationA;
    QTemporaryDir stationB;
    QTemporaryDir stranger;
    QList<QByteArray> outputs;

    // The server: the role, the database, the tables; the password only in the office's file.
    const QString passwordFile = office.filePath(QStringLiteral("room-password"));
    const ToolRun setup =
        Admin(office.path(),
              {QStringLiteral("--program-folder"), office.path(), QStringLiteral("room"), QStringLiteral("setup"),
               QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"), port,
               QStringLiteral("--admin-host"), server.Socket(), QStringLiteral("--password-file"), passwordFile});
    outputs << setup.out << setup.err;
    QVERIFY2(setup.exitCode == 0, setup.err.constData());
    QCOMPARE(Mode(passwordFile), 0600);
    const QByteArray password = ReadFile(passwordFile).trimmed();
    QCOMPARE(password.size(), 24);
    const QList<QByteArray> setupLines = setup.out.trimmed().split('\n');
    const QByteArray joinLine = "vialto-admin room join 127.0.0.1 --port " + port.toUtf8();
    QCOMPARE(setupLines.last(), joinLine);

    // A second setup is refused: the room's password is not replaced behind the stations' backs.
    const ToolRun again =
        Admin(office.path(),
              {QStringLiteral("room"), QStringLiteral("setup"), QStringLiteral("--port"), port,
               QStringLiteral("--admin-host"), server.Socket(), QStringLiteral("--password-file"), passwordFile});
    outputs << again.out << again.err;
    QCOMPARE(again.exitCode, 1);
    QCOMPARE(ReadFile(passwordFile).trimmed(), password);

    // A wrong password: the station is left as it was.
    const ToolRun wrong = Admin(stranger.path(),
                                {QStringLiteral("--program-folder"), stranger.path(), QStringLiteral("room"),
                                 QStringLiteral("join"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"), port},
                                "not-the-password\n");
    outputs << wrong.out << wrong.err;
    QCOMPARE(wrong.exitCode, 1);
    QVERIFY(!QFileInfo::exists(stranger.filePath(QStringLiteral(".pgpass"))));
    QVERIFY(!QFileInfo::exists(stranger.filePath(QStringLiteral("vialto.ini"))));

    // Two stations join with the printed line and the password typed in.
    for (const QTemporaryDir *station : {&stationA, &stationB}) {
        QVERIFY(QFile::copy(qEnvironmentVariable("VIALTO_PROGRAM_DIR") + QStringLiteral("vialto.ini"),
                            station->filePath(QStringLiteral("vialto.ini"))));
        QStringList arguments{QStringLiteral("--program-folder"), station->path()};
        for (const QByteArray &word : joinLine.split(' ').mid(1))
            arguments << QString::fromUtf8(word);
        const ToolRun join = Admin(station->path(), arguments, password + '\n');
        outputs << join.out << join.err;
        QVERIFY2(join.exitCode == 0, join.err.constData());
        const QString pgpass = station->filePath(QStringLiteral(".pgpass"));
        QCOMPARE(Mode(pgpass), 0600);
        QCOMPARE(ReadFile(pgpass), "127.0.0.1:" + port.toUtf8() + ":vialto:vialto:" + password + '\n');
        const InstallationSettings settings =
            InstallationSettings::Read(station->filePath(QStringLiteral("vialto.ini")));
        QCOMPARE(settings.databaseDriver, QStringLiteral("postgresql"));
        QCOMPARE(settings.databaseHost, QStringLiteral("127.0.0.1"));
        QCOMPARE(settings.databasePort, server.Port());
        QCOMPARE(settings.databaseUser, QStringLiteral("vialto"));
    }

    // The office opens an exam from station A; both stations store a result into it through
    // the program's own store, each with its own password file.
    const ToolRun open = Admin(stationA.path(),
                               {QStringLiteral("--program-folder"), stationA.path(), QStringLiteral("exam"),
                                QStringLiteral("open"), QStringLiteral("Sala 1")});
    outputs << open.out << open.err;
    QVERIFY2(open.exitCode == 0, open.err.constData());
    const int examId = open.out.trimmed().split('\n').last().toInt();
    QVERIFY(examId > 0);
    int learner = 0;
    for (const QTemporaryDir *station : {&stationA, &stationB}) {
        qputenv("PGPASSFILE", QFile::encodeName(station->filePath(QStringLiteral(".pgpass"))));
        const QString folder = station->path() + QLatin1Char('/');
        Database db(DatabaseSettings::From(InstallationSettings::Read(InstallationSettings::FileFor(folder)), folder));
        QVERIFY2(db.Open(), qPrintable(db.LastError()));
        QVERIFY(db.StoreExamResult(examId, 1, QDateTime::currentDateTime(),
                                   QStringLiteral("<html>%1</html>").arg(++learner), learner, learner == 1));
    }
    qunsetenv("PGPASSFILE");

    const ToolRun status =
        Admin(stationB.path(),
              {QStringLiteral("--program-folder"), stationB.path(), QStringLiteral("room"), QStringLiteral("status")});
    outputs << status.out << status.err;
    QVERIFY2(status.exitCode == 0, status.err.constData());
    QVERIFY2(status.out.startsWith("Wyniki zapisane " + QDate::currentDate().toString(Qt::ISODate).toUtf8() + ": 2\n"),
             status.out.constData());
    QCOMPARE(status.out.count("Sala 1"), 2);

    const ToolRun list =
        Admin(stationA.path(),
              {QStringLiteral("--program-folder"), stationA.path(), QStringLiteral("exam"), QStringLiteral("list")});
    outputs << list.out << list.err;
    QVERIFY2(list.out.contains("Sala 1"), list.out.constData());

    // The password is in the stations' password files and the office's file only.
    QVERIFY(!m_commandLines.isEmpty());
    for (const QByteArray &line : std::as_const(m_commandLines))
        QVERIFY2(!line.contains(password), line.constData());
    for (const QByteArray &output : std::as_const(outputs))
        QVERIFY2(!output.contains(password), output.constData());
    const QByteArray log = ReadFile(server.Log());
    QVERIFY(log.contains("CREATE ROLE vialto"));
    QVERIFY(!log.contains(password));
    for (const QTemporaryDir *station : {&stationA, &stationB})
        QVERIFY(!ReadFile(station->filePath(QStringLiteral("vialto.ini"))).contains(password));
}

QTEST_GUILESS_MAIN(TestAdminRoom)
#include "tst_admin_room.moc"
