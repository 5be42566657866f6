#pragma once

#include <QDate>
#include <QString>
#include <QTextStream>

class SchoolDatabase;

// An exam room whose stations share one PostgreSQL database, set up in two commands.
//   setup  on the room's server: the role and the database "vialto" on the local server, the
//          role's password generated here and handed to the server only as a SCRAM verifier,
//          the schema; the password goes into a file only its owner reads (and onto the
//          terminal, when there is one), never into the output.
//   join   on each station: the password (from the terminal without echo, or one line of
//          standard input) into the user's password file (~/.pgpass, 0600), the [Database]
//          keys into the program folder's settings, once the connection works.
//   status what the stations stored today.
// TLS: libpq's default sslmode "prefer" uses it when the server offers it; PGSSLMODE=require
// in the stations' environment insists on it.
namespace Room {

struct Server
{
    QString stationHost; // the name or address the stations reach the server by
    int port = 5432;
    QString adminUser = QStringLiteral("postgres"); // the server's administrator role
    QString adminHost;                              // empty: the local socket
    QString passwordFile;                           // where the office's copy goes
};

inline const QString kRole = QStringLiteral("vialto");
inline const QString kDatabase = QStringLiteral("vialto");

// Throws AdminFailure; a role or database of that name already there is refused.
void Setup(const Server &server, QTextStream &out);

// Reads the password from standard input (the terminal when it is one), checks the
// connection, then writes ~/.pgpass and the settings; nothing is written when it fails.
void Join(const QString &programFolder, const QString &host, int port, QTextStream &out);

// The results stored on the day, with their exams and learners.
void Status(SchoolDatabase &database, const QDate &day, QTextStream &out);

// The password file libpq reads: $PGPASSFILE, or ~/.pgpass.
QString PasswordFile();

// The password file's text with the entry for host, port, database and role set to password
// (an entry for the same four replaced, every other line kept).
QByteArray WithPasswordEntry(const QByteArray &pgpass, const QString &host, int port, const QString &database,
                             const QString &role, const QString &password);

// The SCRAM-SHA-256 verifier PostgreSQL stores for the password, with the salt given.
QString ScramVerifier(const QString &password, const QByteArray &salt, int iterations = 4096);

} // namespace Room
