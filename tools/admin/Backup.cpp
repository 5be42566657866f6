#include "Backup.h"

#include "AdminFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <sqlite3.h>

#include <memory>

namespace {

// The tables every copy of the school's database holds.
const QStringList kTables{QStringLiteral("uzytkownicy"), QStringLiteral("nauka"),           QStringLiteral("egzamin"),
                          QStringLiteral("config"),      QStringLiteral("lista_egzaminow"), QStringLiteral("wyniki")};

struct SqliteCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

SqliteHandle OpenSqlite(const QString &file, int flags)
{
    sqlite3 *raw = nullptr;
    const int status = sqlite3_open_v2(QFile::encodeName(file).constData(), &raw, flags, nullptr);
    SqliteHandle db(raw);
    if (status != SQLITE_OK) {
        throw AdminFailure(QStringLiteral("nie można otworzyć bazy %1: %2")
                               .arg(file, QString::fromUtf8(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(status))));
    }
    sqlite3_busy_timeout(db.get(), 30000);
    return db;
}

// Copies every page of source's main database into destination's, in one go; stations that
// write meanwhile wait for the busy timeout.
void CopyPages(sqlite3 *source, sqlite3 *destination, const QString &what)
{
    sqlite3_backup *backup = sqlite3_backup_init(destination, "main", source, "main");
    if (!backup)
        throw AdminFailure(QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(destination))));
    int status = SQLITE_OK;
    do {
        status = sqlite3_backup_step(backup, -1);
        if (status == SQLITE_BUSY || status == SQLITE_LOCKED)
            sqlite3_sleep(100);
    } while (status == SQLITE_OK || status == SQLITE_BUSY || status == SQLITE_LOCKED);
    sqlite3_backup_finish(backup);
    if (status != SQLITE_DONE)
        throw AdminFailure(QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errstr(status))));
}

// A copy of the database file refuses to be anything else: every table is there.
void CheckSqliteCopy(sqlite3 *db, const QString &file)
{
    sqlite3_stmt *statement = nullptr;
    int found = 0;
    if (sqlite3_prepare_v2(db, "SELECT lower(name) FROM sqlite_master WHERE type = 'table'", -1, &statement, nullptr)
        == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
            found += kTables.contains(QString::fromUtf8(name)) ? 1 : 0;
        }
    }
    sqlite3_finalize(statement);
    if (found != kTables.size())
        throw AdminFailure(QStringLiteral("%1 nie jest kopią bazy danych programu; nic nie zmieniono").arg(file));
}

// A temporary name beside file, for a copy that is given file's name only when whole.
QString BesideName(const QString &file)
{
    const QFileInfo info(file);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".part");
}

// Gives the finished copy its name, never over a file that appeared meanwhile.
void PutInPlace(const QString &made, const QString &file)
{
    if (!QFile::rename(made, file)) {
        QFile::remove(made);
        throw AdminFailure(QStringLiteral("nie można zapisać %1 (plik już istnieje?)").arg(file));
    }
}

void RefuseExisting(const QString &file)
{
    if (QFileInfo::exists(file) || QFileInfo(file).isSymLink())
        throw AdminFailure(QStringLiteral("plik %1 już istnieje; nic nie zmieniono").arg(file));
}

QStringList ServerArguments(const DatabaseSettings &settings)
{
    QStringList arguments{QStringLiteral("--no-password")};
    if (!settings.host.isEmpty())
        arguments << QStringLiteral("--host=") + settings.host;
    arguments << QStringLiteral("--port=%1").arg(settings.port);
    if (!settings.user.isEmpty())
        arguments << QStringLiteral("--username=") + settings.user;
    return arguments;
}

// Runs a PostgreSQL client program; its messages become the failure's.
void RunClient(const QString &program, const QStringList &arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        throw AdminFailure(QStringLiteral("brak programu %1 (pakiet postgresql-client)").arg(program));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(-1))
        throw AdminFailure(QStringLiteral("%1 nie działa: %2").arg(program, process.errorString()));
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw AdminFailure(QStringLiteral("%1: %2").arg(program, QString::fromLocal8Bit(process.readAll()).trimmed()));
}

} // namespace

namespace Backup {

void Save(const DatabaseSettings &settings, const QString &file)
{
    RefuseExisting(file);
    const QString made = BesideName(file);
    QFile::remove(made);
    try {
        if (settings.engine == DatabaseEngine::Sqlite) {
            SqliteHandle source = OpenSqlite(settings.sqliteFile, SQLITE_OPEN_READONLY);
            SqliteHandle copy = OpenSqlite(made, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            CopyPages(source.get(), copy.get(), QStringLiteral("kopia bazy %1").arg(settings.sqliteFile));
        } else {
            RunClient(QStringLiteral("pg_dump"),
                      ServerArguments(settings) << QStringLiteral("--format=custom") << QStringLiteral("--file=") + made
                                                << QStringLiteral("--dbname=") + settings.name);
        }
    } catch (...) {
        QFile::remove(made);
        throw;
    }
    PutInPlace(made, file);
}

void Restore(const DatabaseSettings &settings, const QString &file)
{
    if (!QFileInfo(file).isFile())
        throw AdminFailure(QStringLiteral("brak pliku %1; nic nie zmieniono").arg(file));
    if (settings.engine == DatabaseEngine::Sqlite) {
        SqliteHandle copy = OpenSqlite(file, SQLITE_OPEN_READONLY);
        CheckSqliteCopy(copy.get(), file);
        if (!QFileInfo(settings.sqliteFile).isFile())
            throw AdminFailure(QStringLiteral("brak bazy danych %1").arg(settings.sqliteFile));
        SqliteHandle database = OpenSqlite(settings.sqliteFile, SQLITE_OPEN_READWRITE);
        CopyPages(copy.get(), database.get(), QStringLiteral("odtworzenie bazy %1").arg(settings.sqliteFile));
        return;
    }
    // pg_restore reads the whole table of contents first: a file that is no dump stops here.
    RunClient(QStringLiteral("pg_restore"), {QStringLiteral("--list"), file});
    RunClient(QStringLiteral("pg_restore"),
              ServerArguments(settings) << QStringLiteral("--clean") << QStringLiteral("--if-exists")
                                        << QStringLiteral("--no-owner") << QStringLiteral("--single-transaction")
                                        << QStringLiteral("--exit-on-error")
                                        << QStringLiteral("--dbname=") + settings.name << file);
}

} // namespace Backup
