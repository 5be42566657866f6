#include "Room.h"

#include "AdminFailure.h"
#include "SchoolDatabase.h"
#include "StationSetting.h"
#include "TextTable.h"

#include <DataFiles.h>
#include <InstallationSettings.h>
#include <MainDB.h>
#include <SchemaScript.h>
#include <WholeFile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <cstdio>
#include <iostream>
#include <string>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

namespace {

QByteArray HmacSha256(const QByteArray &key, const QByteArray &data)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.constData(), int(key.size()), reinterpret_cast<const unsigned char *>(data.constData()),
         size_t(data.size()), digest, &length);
    return QByteArray(reinterpret_cast<const char *>(digest), int(length));
}

// Letters and digits only: easy to read out to the office and to type at a station.
QString GeneratedPassword()
{
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString password;
    for (int i = 0; i < 24; ++i)
        password += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet - 1))]);
    return password;
}

void Exec(QSqlDatabase connection, const QString &sql)
{
    QSqlQuery query(connection);
    if (!query.exec(sql))
        throw AdminFailure(QStringLiteral("serwer odmówił (%1): %2")
                               .arg(sql.section(QLatin1Char(' '), 0, 2), query.lastError().text()));
}

bool Exists(QSqlDatabase connection, const QString &sql, const QString &name)
{
    QSqlQuery query(connection);
    query.prepare(sql);
    query.addBindValue(name);
    if (!query.exec())
        throw AdminFailure(QStringLiteral("serwer odmówił: %1").arg(query.lastError().text()));
    return query.next();
}

// Writes bytes whole, readable by the owner only from the first byte on.
void WritePrivate(const QString &file, const QByteArray &bytes)
{
    const WholeFile::Result written = WholeFile::Replace(file, bytes, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!written.Ok())
        throw AdminFailure(QStringLiteral("nie można zapisać pliku %1").arg(written.error));
}

// The password of a station: typed at the terminal without echo, or one line of input.
QString ReadPassword()
{
    std::string line;
#ifdef Q_OS_UNIX
    if (::isatty(STDIN_FILENO)) {
        std::fputs("Hasło bazy sali egzaminacyjnej: ", stderr);
        std::fflush(stderr);
        termios saved{};
        ::tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        std::getline(std::cin, line);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fputs("\n", stderr);
    } else
#endif
    {
        std::getline(std::cin, line);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.empty())
        throw AdminFailure(QStringLiteral("nie podano hasła; nic nie zmieniono"));
    return QString::fromStdString(line);
}

QString PgpassField(QString value)
{
    return value.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char(':'), QStringLiteral("\\:"));
}

// The [Database] keys of a station on the room's server.
void WriteDatabaseSettings(const QString &file, const QString &host, int port)
{
    StationSetting::WriteKeys(file, QStringLiteral("Database"),
                              {{QStringLiteral("Driver"), QStringLiteral("postgresql")},
                               {QStringLiteral("Host"), host},
                               {QStringLiteral("Port"), QString::number(port)},
                               {QStringLiteral("Name"), Room::kDatabase},
                               {QStringLiteral("User"), Room::kRole}});
}

} // namespace

namespace Room {

QString ScramVerifier(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray secret = password.toUtf8();
    unsigned char salted[SHA256_DIGEST_LENGTH];
    PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                      int(salt.size()), iterations, EVP_sha256(), sizeof salted, salted);
    const QByteArray saltedPassword(reinterpret_cast<const char *>(salted), sizeof salted);
    const QByteArray clientKey = HmacSha256(saltedPassword, QByteArrayLiteral("Client Key"));
    unsigned char stored[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char *>(clientKey.constData()), size_t(clientKey.size()), stored);
    const QByteArray storedKey(reinterpret_cast<const char *>(stored), sizeof stored);
    const QByteArray serverKey = HmacSha256(saltedPassword, QByteArrayLiteral("Server Key"));
    return QStringLiteral("SCRAM-SHA-256$%1:%2$%3:%4")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(storedKey.toBase64()),
             QString::fromLatin1(serverKey.toBase64()));
}

QString PasswordFile()
{
    const QString file = qEnvironmentVariable("PGPASSFILE");
    return file.isEmpty() ? QDir::homePath() + QStringLiteral("/.pgpass") : file;
}

QByteArray WithPasswordEntry(const QByteArray &pgpass, const QString &host, int port, const QString &database,
                             const QString &role, const QString &password)
{
    const QByteArray prefix =
        QStringLiteral("%1:%2:%3:%4:")
            .arg(PgpassField(host), QString::number(port), PgpassField(database), PgpassField(role))
            .toUtf8();
    QByteArray text;
    for (const QByteArray &line : pgpass.split('\n')) {
        if (line.isEmpty() || line.startsWith(prefix))
            continue;
        text += line + '\n';
    }
    return text + prefix + PgpassField(password).toUtf8() + '\n';
}

void Setup(const Server &server, QTextStream &out)
{
    const QString password = GeneratedPassword();
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    const QString verifier = ScramVerifier(password, salt);

    MainDB admin(
        DatabaseSettings::Postgresql(server.adminHost, server.port, QStringLiteral("postgres"), server.adminUser));
    if (!admin.Open())
        throw AdminFailure(QStringLiteral("nie można połączyć się z serwerem PostgreSQL jako %1: %2 "
                                          "(uruchom jako administrator serwera: sudo -u postgres vialto-admin "
                                          "room setup)")
                               .arg(server.adminUser, admin.LastError()));
    if (Exists(admin.Connection(), QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), kRole)
        || Exists(admin.Connection(), QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), kDatabase))
        throw AdminFailure(QStringLiteral("rola lub baza „%1” już jest na serwerze; nic nie zmieniono").arg(kRole));
    if (QFileInfo::exists(server.passwordFile))
        throw AdminFailure(QStringLiteral("plik %1 już istnieje; nic nie zmieniono (--password-file podaje inny)")
                               .arg(server.passwordFile));
    WritePrivate(server.passwordFile, password.toUtf8() + '\n');

    try {
        // Only the verifier travels: the password itself never reaches the server or its log.
        Exec(admin.Connection(), QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(kRole, verifier));
        Exec(admin.Connection(),
             QStringLiteral("CREATE DATABASE %1 OWNER %2 ENCODING 'UTF8' TEMPLATE template0").arg(kDatabase, kRole));
        Exec(admin.Connection(), QStringLiteral("REVOKE ALL ON DATABASE %1 FROM PUBLIC").arg(kDatabase));
        MainDB database(DatabaseSettings::Postgresql(server.adminHost, server.port, kDatabase, server.adminUser));
        if (!database.Open())
            throw AdminFailure(QStringLiteral("nie można otworzyć nowej bazy: %1").arg(database.LastError()));
        // The tables belong to the room's role, as if it had made them.
        Exec(database.Connection(), QStringLiteral("SET ROLE %1").arg(kRole));
        QString error;
        if (!SchemaScript::Apply(database, &error))
            throw AdminFailure(QStringLiteral("nie można utworzyć tabel: %1").arg(error));
    } catch (const AdminFailure &) {
        // What this run made goes again, so that the next run starts afresh.
        QSqlQuery(admin.Connection()).exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(kDatabase));
        QSqlQuery(admin.Connection()).exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(kRole));
        QFile::remove(server.passwordFile);
        throw;
    }

    out << QStringLiteral("Utworzono rolę %1 i bazę %2 na serwerze (port %3).\n")
               .arg(kRole, kDatabase)
               .arg(server.port);
#ifdef Q_OS_UNIX
    // Shown once, for the office: on the terminal itself, never into a file or a pipe.
    if (FILE *terminal = std::fopen("/dev/tty", "w")) {
        std::fprintf(terminal, "Hasło stanowisk (zapisz je dla biura, nie zostanie pokazane ponownie): %s\n",
                     qUtf8Printable(password));
        std::fclose(terminal);
    }
#endif
    out << QStringLiteral("Hasło stanowisk zapisano w pliku %1 (czyta go tylko jego właściciel).\n")
               .arg(server.passwordFile);
    out << QStringLiteral(
               "Serwer musi przyjmować stanowiska: listen_addresses w postgresql.conf i w pg_hba.conf wiersz "
               "„host %1 %2 ADRES-SIECI/MASKA scram-sha-256”.\n")
               .arg(kDatabase, kRole);
    out << QStringLiteral("Na każdym stanowisku:\n");
    out << QStringLiteral("vialto-admin room join %1%2\n")
               .arg(server.stationHost,
                    server.port == 5432 ? QString() : QStringLiteral(" --port %1").arg(server.port));
}

void Join(const QString &programFolder, const QString &host, int port, QTextStream &out)
{
    const QString password = ReadPassword();
    const QString pgpass = PasswordFile();
    QByteArray before;
    const bool existed = QFileInfo::exists(pgpass);
    if (existed) {
        QFile file(pgpass);
        if (!file.open(QIODevice::ReadOnly))
            throw AdminFailure(QStringLiteral("nie można odczytać %1: %2").arg(pgpass, file.errorString()));
        before = file.readAll();
    }
    WritePrivate(pgpass, WithPasswordEntry(before, host, port, kDatabase, kRole, password));

    bool tls = false;
    try {
        MainDB database(DatabaseSettings::Postgresql(host, port, kDatabase, kRole));
        if (!database.Open())
            throw AdminFailure(QStringLiteral("nie można połączyć się z bazą %1 na %2:%3: %4; nic nie zmieniono")
                                   .arg(kDatabase, host)
                                   .arg(port)
                                   .arg(database.LastError()));
        QSqlQuery query(database.Connection());
        if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM config")) || !query.next())
            throw AdminFailure(QStringLiteral("baza %1 na %2 nie jest bazą programu (%3); nic nie zmieniono")
                                   .arg(kDatabase, host, query.lastError().text()));
        QSqlQuery ssl(database.Connection());
        tls = ssl.exec(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()")) && ssl.next()
            && ssl.value(0).toBool();
    } catch (const AdminFailure &) {
        if (existed)
            WritePrivate(pgpass, before);
        else
            QFile::remove(pgpass);
        throw;
    }

    const QString settings = InstallationSettings::FileFor(programFolder);
    WriteDatabaseSettings(settings, host, port);
    out << QStringLiteral("Połączono z bazą %1 na %2:%3 (%4).\n")
               .arg(kDatabase, host)
               .arg(port)
               .arg(tls ? QStringLiteral("szyfrowane TLS") : QStringLiteral("bez szyfrowania: serwer nie oferuje TLS"));
    out << QStringLiteral("Hasło zapisano w %1 (czyta go tylko jego właściciel).\n").arg(pgpass);
    out << QStringLiteral("Ustawienia [Database] zapisano w %1: program na tym stanowisku zapisuje wyniki na "
                          "serwerze.\n")
               .arg(settings);
}

void Status(SchoolDatabase &database, const QDate &day, QTextStream &out)
{
    QSqlQuery query =
        database.Run(QStringLiteral("SELECT w.data_godz, l.nazwa, u.imie, u.nazwisko, w.bledne, w.zdany FROM wyniki w "
                                    "LEFT JOIN lista_egzaminow l ON l.id = w.egzamin_id "
                                    "LEFT JOIN uzytkownicy u ON u.id = w.user_id "
                                    "WHERE w.data_godz >= ? AND w.data_godz < ? ORDER BY w.data_godz, w.id"),
                     {QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))});
    TextTable table({QStringLiteral("Godzina"), QStringLiteral("Egzamin"), QStringLiteral("Kursant"),
                     QStringLiteral("Błędne"), QStringLiteral("Wynik")});
    int count = 0;
    while (query.next()) {
        ++count;
        const QString zdany = query.value(5).toString().trimmed();
        table.AddRow({query.value(0).toDateTime().toString(QStringLiteral("HH:mm:ss")), query.value(1).toString(),
                      QStringLiteral("%1 %2").arg(query.value(2).toString(), query.value(3).toString()).trimmed(),
                      query.value(4).isNull() ? QString() : query.value(4).toString(),
                      zdany == QLatin1String("yes")      ? QStringLiteral("zdany")
                          : zdany == QLatin1String("no") ? QStringLiteral("niezdany")
                                                         : QString()});
    }
    out << QStringLiteral("Wyniki zapisane %1: %2\n").arg(day.toString(Qt::ISODate)).arg(count);
    if (count > 0)
        out << table.Text();
}

} // namespace Room
