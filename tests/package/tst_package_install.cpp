// The package as a school installs it: dpkg puts it into a throw-away root (its maintainer
// script run against that root), the installed tool and the installed program make their
// writable folder on first use, a whole exam is taken on the installed program, then a newer
// build of the package goes over it: the result, the changed settings and Kopia stay, the
// new content comes in.
#include "../e2e/ExamSteps.h"
#include "../e2e/StoreAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace E2e;

namespace {

const QString Name = QStringLiteral("package_install");

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Runs a command; its exit code, with what it wrote into *output.
int Run(const QString &program, const QStringList &arguments, QByteArray *output,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(180000))
        return -1;
    *output = process.readAll();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// An empty root that dpkg can install into: its database and the accounts files the
// maintainer script adds the group to.
bool MakeRoot(const QString &root, QString *error)
{
    for (const char *folder : {"var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers", "var/log", "etc"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(folder));
    WriteFile(root + QStringLiteral("/var/lib/dpkg/status"), {});
    for (const char *file : {"passwd", "group", "shadow", "gshadow"}) {
        const QString from = QStringLiteral("/etc/") + QLatin1String(file);
        if (QFileInfo::exists(from) && !QFile::copy(from, root + QStringLiteral("/etc/") + QLatin1String(file))) {
            *error = QStringLiteral("cannot copy %1").arg(from);
            return false;
        }
    }
    return true;
}

// dpkg -i into the root, the maintainer scripts run against it (DPKG_ROOT), without the
// packages it depends on (they are the machine's own).
QString Install(const QString &root, const QString &deb)
{
    QByteArray output;
    const int status =
        Run(QStringLiteral("dpkg"),
            {QStringLiteral("--root=") + root, QStringLiteral("--force-script-chrootless"),
             QStringLiteral("--force-depends"), QStringLiteral("--log=/dev/null"), QStringLiteral("-i"), deb},
            &output);
    return status == 0 ? QString() : QStringLiteral("dpkg -i %1: %2").arg(deb, QString::fromLocal8Bit(output));
}

int GroupOf(const QString &root, const QString &group)
{
    for (const QByteArray &line : ReadFile(root + QStringLiteral("/etc/group")).split('\n')) {
        const QList<QByteArray> fields = line.split(':');
        if (fields.size() >= 3 && fields[0] == group.toUtf8())
            return fields[2].toInt();
    }
    return -1;
}

// A newer build of the package: version 1.0.1, a changed result-sheet template and a
// settings file with a line more.
QString MakeNewerBuild(const QString &deb, const QString &work, QString *newer)
{
    QByteArray output;
    const QString tree = work + QStringLiteral("/tree");
    if (Run(QStringLiteral("dpkg-deb"), {QStringLiteral("-R"), deb, tree}, &output) != 0)
        return QString::fromLocal8Bit(output);
    const QByteArray control =
        QString::fromUtf8(ReadFile(tree + QStringLiteral("/DEBIAN/control")))
            .replace(QRegularExpression(QStringLiteral("^Version: .*$"), QRegularExpression::MultilineOption),
                     QStringLiteral("Version: 1.0.1"))
            .toUtf8();
    const QString lib = tree + QStringLiteral("/usr/lib/vialto/");
    QByteArray sheet = ReadFile(lib + QStringLiteral("Dane/Wydruki/B.html"));
    sheet.append("<!-- 1.0.1 -->\r\n");
    QByteArray settings = ReadFile(lib + QStringLiteral("vialto.ini"));
    settings.replace("[Links]\n", "[Links]\n; 1.0.1: the school's own addresses may go here\n");
    if (!WriteFile(tree + QStringLiteral("/DEBIAN/control"), control)
        || !WriteFile(lib + QStringLiteral("Dane/Wydruki/B.html"), sheet)
        || !WriteFile(lib + QStringLiteral("vialto.ini"), settings))
        return QStringLiteral("cannot change the newer build");
    *newer = work + QStringLiteral("/vialto_1.0.1.deb");
    if (Run(QStringLiteral("dpkg-deb"), {QStringLiteral("--root-owner-group"), QStringLiteral("-b"), tree, *newer},
            &output)
        != 0)
        return QString::fromLocal8Bit(output);
    return {};
}

} // namespace

class TestPackageInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installExamAndUpgrade();
};

void TestPackageInstall::initTestCase()
{
    E2E_REQUIRE(Unavailable());
    if (::geteuid() != 0)
        E2E_REQUIRE(QStringLiteral("dpkg into a throw-away root needs root"));
    QVERIFY2(QFileInfo::exists(qEnvironmentVariable("VIALTO_DEB")), qPrintable(qEnvironmentVariable("VIALTO_DEB")));
    ClearScreenshots(Name);
}

void TestPackageInstall::installExamAndUpgrade()
{
    QTemporaryDir rootDir;
    const QString root = rootDir.path();
    QString error;
    QVERIFY2(MakeRoot(root, &error), qPrintable(error));
    const QString deb = qEnvironmentVariable("VIALTO_DEB");
    error = Install(root, deb);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // What the package and its script made.
    const QString lib = root + QStringLiteral("/usr/lib/vialto/");
    const QString home = root + QStringLiteral("/var/lib/vialto/");
    QCOMPARE(QFileInfo(root + QStringLiteral("/usr/bin/vialto")).symLinkTarget(), lib + QStringLiteral("vialto"));
    QCOMPARE(QFileInfo(root + QStringLiteral("/usr/bin/vialto-admin")).symLinkTarget(),
             lib + QStringLiteral("vialto-admin"));
    struct stat shared;
    QVERIFY(::stat(QFile::encodeName(home).constData(), &shared) == 0);
    QCOMPARE(int(shared.st_mode & 07777), 02775);
    QVERIFY(GroupOf(root, QStringLiteral("vialto")) > 0);
    QCOMPARE(int(shared.st_gid), GroupOf(root, QStringLiteral("vialto")));
    QVERIFY(QDir(home).isEmpty());

    // The installed tool makes the folder on first use and works on it by default.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VIALTO_HOME"), home);
    const Learner learner = Learner::Polish();
    QByteArray output;
    QVERIFY2(Run(lib + QStringLiteral("vialto-admin"),
                 {QStringLiteral("learners"), QStringLiteral("edit"), QStringLiteral("1"), QStringLiteral("--imie"),
                  learner.imie},
                 &output, environment)
                 == 0,
             output.constData());
    for (const char *file : {"baza.db", "img.db", "vialto.ini", "Dane/Wydruki/B.html", "fonts"})
        QVERIFY2(QFileInfo::exists(home + QLatin1String(file)), file);
    QVERIFY(!QFileInfo::exists(home + QStringLiteral("vialto")));
    QCOMPARE(StoreAccess::Sqlite(home + QStringLiteral("baza.db"))
                 .Scalar(QStringLiteral("SELECT imie FROM uzytkownicy WHERE id = 1"))
                 .toString(),
             learner.imie);
    {
        // The rest of the learner's data as the exam tests give it (a PESEL the tool refuses).
        StoreAccess db = StoreAccess::Sqlite(home + QStringLiteral("baza.db"));
        QVERIFY2(db.Exec(Learner::Update(), learner.Values()), qPrintable(db.Error()));
    }

    // The school changes its settings: the export folder (no diskette drive: the sheet goes
    // to Kopia) and its web address.
    QByteArray settings = ReadFile(home + QStringLiteral("vialto.ini"));
    QVERIFY(settings.contains("\n;Folder=/media/floppy/\n"));
    settings.replace("\n;Folder=/media/floppy/\n", "\nFolder=no-floppy/\n");
    settings.replace("\n;WebAddress=https://www.vialto.example/\n", "\nWebAddress=https://szkola.example/\n");
    QVERIFY(WriteFile(home + QStringLiteral("vialto.ini"), settings));

    // A whole exam on the installed program, on its folder of the machine.
    const ProgramFolder folder(home, lib + QStringLiteral("vialto"));
    const Marks marks{"a", "b", "c", "ab", "ac", "bc", "abc", "", "a", "b", "c", "ab", "ac", "bc", "abc", "", "b", "a"};
    QDateTime started;
    QDateTime ended;
    {
        Program program(folder, Name);
        program.SetEnvironment(QStringLiteral("VIALTO_HOME"), home);
        QVERIFY2(program.Start(), qPrintable(program.Error()));
        program.Shot(QStringLiteral("installed-main-menu"));
        OpenExamStart(program);
        if (QTest::currentTestFailed())
            return;
        started = QDateTime::currentDateTime();
        program.Key(QStringLiteral("F8"));
        Shown shown;
        QVERIFY2(program.WaitUntil(
                     [](const Shown &s) {
                         return s.screen == QLatin1String("TEgzaminForm") && s.Text(QStringLiteral("_info")) == "1";
                     },
                     15000, &shown),
                 qPrintable(shown.Describe()));
        AnswerByKeys(program, marks);
        if (QTest::currentTestFailed())
            return;
        EndExamWithYes(program);
        if (QTest::currentTestFailed())
            return;
        AnswerExportMessages(program, true);
        if (QTest::currentTestFailed())
            return;
        WaitForFinishedExam(program, &shown);
        if (QTest::currentTestFailed())
            return;
        ended = QDateTime::currentDateTime();
        program.Shot(QStringLiteral("installed-exam-finished"));
        EndProgramFromFinishedExam(program);
    }
    const Verdicts verdicts = VerdictsOfDrawnSet(folder, marks);
    if (QTest::currentTestFailed())
        return;
    CheckExportedSheet(folder, QStringLiteral("Kopia"), learner, started, ended, verdicts);
    if (QTest::currentTestFailed())
        return;
    const QString sheetFile = OnlyResultFile(home + QStringLiteral("Kopia"));
    const QByteArray sheet = ReadFile(sheetFile);
    const QString drawnSet = StoreAccess::Sqlite(home + QStringLiteral("baza.db"))
                                 .Scalar(QStringLiteral("SELECT zestaw FROM egzamin WHERE user_id = 1"))
                                 .toString();
    QVERIFY(!drawnSet.isEmpty());

    // A newer build over it; the installed program starts once more on the same folder.
    QTemporaryDir work;
    QString newer;
    error = MakeNewerBuild(deb, work.path(), &newer);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    error = Install(root, newer);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(ReadFile(lib + QStringLiteral("Dane/Wydruki/B.html")).endsWith("<!-- 1.0.1 -->\r\n"));
    {
        Program program(folder, Name);
        program.SetEnvironment(QStringLiteral("VIALTO_HOME"), home);
        QVERIFY2(program.Start(), qPrintable(program.Error()));
        program.Shot(QStringLiteral("upgraded-main-menu"));
        program.Click(Sizes::Frame, At::EndProgram);
        QVERIFY(program.WaitForEnd());
        QVERIFY2(program.EndedCleanly(), qPrintable(program.Output()));
    }

    // New content in; the result, Kopia and the school's settings kept.
    QCOMPARE(ReadFile(home + QStringLiteral("Dane/Wydruki/B.html")),
             ReadFile(lib + QStringLiteral("Dane/Wydruki/B.html")));
    QCOMPARE(OnlyResultFile(home + QStringLiteral("Kopia")), sheetFile);
    QCOMPARE(ReadFile(sheetFile), sheet);
    QCOMPARE(StoreAccess::Sqlite(home + QStringLiteral("baza.db"))
                 .Scalar(QStringLiteral("SELECT zestaw FROM egzamin WHERE user_id = 1"))
                 .toString(),
             drawnSet);
    QCOMPARE(StoreAccess::Sqlite(home + QStringLiteral("baza.db"))
                 .Scalar(QStringLiteral("SELECT nazwisko FROM uzytkownicy WHERE id = 1"))
                 .toString(),
             learner.nazwisko);
    const QByteArray merged = ReadFile(home + QStringLiteral("vialto.ini"));
    QVERIFY2(merged.contains("\nFolder=no-floppy/\n"), merged.constData());
    QVERIFY2(merged.contains("\nWebAddress=https://szkola.example/\n"), merged.constData());
    QVERIFY2(merged.contains("[Links]\n; 1.0.1: the school's own addresses may go here\n"), merged.constData());
}

QTEST_GUILESS_MAIN(TestPackageInstall)
#include "tst_package_install.moc"
