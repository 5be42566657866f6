// vialto-db init --sqlite FILE
// vialto-db [--program-folder DIR] init --postgresql [--host H] [--port P] [--dbname D] [--user U]
// vialto-db [--program-folder DIR] upgrade [--sqlite FILE | --postgresql [...]]
//
// init creates the six tables with their indexes, user 1 and the config row ("no organised exam,
// no printing"). SQLite: a new file, never an existing one: the database is made whole under
// a fresh name beside FILE and then given FILE's name only if nothing has it, so a file that
// is there is left untouched and of two runs at once one makes the database and the other
// refuses. PostgreSQL: an empty database made beforehand (createdb); the server, port,
// database and role default to the "Database/..." keys of the settings file of the program
// folder (by default the tool's own), the password comes from PGPASSWORD or the password
// file only.
// upgrade brings a database made by an earlier version up to this one in place, keeping its
// rows; without --sqlite or --postgresql it takes the database the program folder's settings
// name (by default its baza.db), which it never creates. Every failure is reported with a
// non-zero exit status.

#include "DatabaseSettings.h"
#include "InstallationSettings.h"
#include "MainDB.h"
#include "NewFile.h"
#include "ProgramHome.h"
#include "SchemaScript.h"
#include "SchemaUpgrade.h"
#include "ToolOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <optional>

namespace {

int Fail(const QString &message)
{
    QTextStream(stderr) << "vialto-db: " << message << '\n';
    return 1;
}

int Exists(const QString &file)
{
    return Fail(QStringLiteral("%1 exists already; it is left as it is").arg(file));
}

// A SQLite file made whole under a fresh name of its own, then put in place only if nothing
// has its name. Only the file this run made is ever removed.
int InitSqlite(const QString &file)
{
    if (file.isEmpty())
        return Fail(QStringLiteral("--sqlite needs the name of the file to create"));
    const QFileInfo info(file);
    if (info.exists() || info.isSymLink())
        return Exists(file);

    QString error;
    const QString made = NewFile::CreateBeside(file, &error);
    if (made.isEmpty())
        return Fail(QStringLiteral("cannot create a file beside %1: %2").arg(file, error));
    bool built = false;
    {
        MainDB db(DatabaseSettings::Sqlite(made));
        if (!db.Open())
            error = db.LastError();
        else
            built = SchemaScript::Apply(db, &error);
    }
    if (built) {
        switch (NewFile::PutInPlace(made, file, &error)) {
        case NewFile::Placed::Done:
            return 0;
        case NewFile::Placed::Exists:
            QFile::remove(made);
            return Exists(file);
        case NewFile::Placed::Failed:
            break;
        }
    }
    QFile::remove(made);
    return Fail(QStringLiteral("%1: %2").arg(file, error));
}

int Upgrade(const DatabaseSettings &settings)
{
    MainDB db(settings);
    if (!db.Open())
        return Fail(db.LastError());
    QStringList applied;
    QString error;
    if (!SchemaUpgrade::Apply(db, &applied, &error))
        return Fail(error);
    QTextStream(stdout) << (applied.isEmpty() ? QStringLiteral("up to date")
                                              : QStringLiteral("upgraded: ") + applied.join(QStringLiteral(", ")))
                        << '\n';
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vialto-db"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Creates the Vialto database, or upgrades one in place.\n--program-folder DIR: the program "
                       "folder whose settings file names the database (by default the tool's own)."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("init|upgrade"),
                                 QStringLiteral("init: create the tables and their first rows; upgrade: add what a "
                                                "database of an earlier version lacks, keeping its rows."));
    const QCommandLineOption sqlite(QStringLiteral("sqlite"),
                                    QStringLiteral("init: a new SQLite file; upgrade: an existing one."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption postgresql(QStringLiteral("postgresql"),
                                        QStringLiteral("The PostgreSQL database of the settings file."));
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("PostgreSQL server."), QStringLiteral("H"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("PostgreSQL port."), QStringLiteral("P"));
    const QCommandLineOption dbname(QStringLiteral("dbname"), QStringLiteral("PostgreSQL database."),
                                    QStringLiteral("D"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("PostgreSQL role."), QStringLiteral("U"));
    parser.addOptions({sqlite, postgresql, host, port, dbname, user});
    // --program-folder DIR (anywhere): the program folder whose settings file names the server.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString folder = ToolOptions::TakeProgramFolder(arguments);
    parser.process(QStringList{QCoreApplication::arguments().first()} + arguments);

    const QStringList command = parser.positionalArguments();
    const bool init = command == QStringList{QStringLiteral("init")};
    const bool upgrade = command == QStringList{QStringLiteral("upgrade")};
    if ((!init && !upgrade) || (parser.isSet(sqlite) && parser.isSet(postgresql))
        || (init && !parser.isSet(sqlite) && !parser.isSet(postgresql)))
        return Fail(QStringLiteral("usage: vialto-db init --sqlite FILE | --postgresql [--host H] "
                                   "[--port P] [--dbname D] [--user U]\n"
                                   "       vialto-db upgrade [--sqlite FILE | --postgresql [...]]"));

    if (init && parser.isSet(sqlite))
        return InitSqlite(parser.value(sqlite));
    if (parser.isSet(sqlite))
        return Upgrade(DatabaseSettings::Sqlite(parser.value(sqlite)));

    DatabaseSettings settings;
    {
        if (const QString problem = ToolOptions::PrepareProgramFolder(folder); !problem.isEmpty())
            return Fail(problem);
        const std::optional<DatabaseSettings> configured =
            DatabaseSettings::From(InstallationSettings::Read(InstallationSettings::FileFor(folder)), folder);
        if (upgrade && !parser.isSet(postgresql)) {
            // The database of the folder's settings, as the program opens it.
            if (!configured)
                return Fail(QStringLiteral("the settings file names a database driver this program does not know"));
            if (configured->engine == DatabaseEngine::Sqlite)
                return Upgrade(*configured);
        }
        if (configured && configured->engine == DatabaseEngine::Postgresql)
            settings = *configured;
        else
            settings = DatabaseSettings::Postgresql(QString(), 5432, QStringLiteral("vialto"), QString());
        if (parser.isSet(host))
            settings.host = parser.value(host);
        if (parser.isSet(port)) {
            bool ok = false;
            settings.port = parser.value(port).toInt(&ok);
            if (!ok)
                return Fail(QStringLiteral("--port takes a number"));
        }
        if (parser.isSet(dbname))
            settings.name = parser.value(dbname);
        if (parser.isSet(user))
            settings.user = parser.value(user);
    }

    if (upgrade)
        return Upgrade(settings);
    QString error;
    MainDB db(settings);
    if (!db.Open())
        return Fail(db.LastError());
    if (!SchemaScript::Apply(db, &error))
        return Fail(error);
    return 0;
}
