// vialto-admin backup / restore: a copy of the whole database taken while it is in use and put
// back with every row of every table, on the engine of the run; a refused command changes
// nothing.
#include "AdminFailure.h"
#include "Backup.h"
#include "StoreTestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QStringList kTables{QStringLiteral("uzytkownicy"), QStringLiteral("nauka"),           QStringLiteral("egzamin"),
                          QStringLiteral("config"),      QStringLiteral("lista_egzaminow"), QStringLiteral("wyniki")};

// Every row of every table, as text, in the order of their keys, read on a connection of
// its own.
QStringList Rows(const StoreTestDatabase &db)
{
    MainDB connection(db.Settings());
    if (!connection.Open())
        return {QStringLiteral("cannot open: ") + connection.LastError()};
    QStringList rows;
    for (const QString &table : kTables) {
        QSqlQuery query(connection.Connection());
        if (!query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table)))
            return {table + QStringLiteral(": ") + query.lastError().text()};
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i) {
                const QVariant value = query.value(i);
                values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
            }
            rows << table + QStringLiteral(": ") + values.join(QStringLiteral(" | "));
        }
    }
    return rows;
}

// A school's database with something in every table.
bool Fill(StoreTestDatabase &db)
{
    return db.Exec(QStringLiteral("INSERT INTO uzytkownicy (imie, nazwisko, pesel, rejestr, data_zalozenia) "
                                  "VALUES ('Zażółć', 'Gęślą-Jaźń', '02070803628', 'R/12', '2026-12-01')"))
        && db.Exec(QStringLiteral("INSERT INTO uzytkownicy (imie, nazwisko) VALUES ('Ola', NULL)"))
        && db.Exec(QStringLiteral("INSERT INTO nauka (user_id, zestaw, pytanie) VALUES (2, 'Dział 1.txt', 7)"))
        && db.Exec(QStringLiteral("INSERT INTO egzamin (user_id, kategoria, zestaw) VALUES (2, 1, 13)"))
        && db.Exec(QStringLiteral("INSERT INTO lista_egzaminow (data, godzina, nazwa, uczestnikow) "
                                  "VALUES ('2026-12-15', '09:30', 'Grupa poranna', 2)"))
        && db.Exec(QStringLiteral("UPDATE config SET egzamin_str = 'Grupa poranna', egzamin_id = 1, wydruk = 'yes'"))
        && db.Exec(QStringLiteral("INSERT INTO wyniki (egzamin_id, user_id, data_godz, wynik) "
                                  "VALUES (1, 2, '2026-12-15 09:41:07', '<html>arkusz \"ą\"</html>')"))
        && db.Exec(QStringLiteral("INSERT INTO wyniki (egzamin_id, user_id, data_godz, wynik) "
                                  "VALUES (1, 3, '2026-12-15 09:42:00', '')"));
}

} // namespace

class TestAdminBackup : public QObject
{
    Q_OBJECT

private slots:
    void init() { STORE_REQUIRE_ENGINE(); }
    void roundTripKeepsEveryRow();
    void refusedCommandsChangeNothing();
    void toolCommandsOnTheProgramFolder();
};

void TestAdminBackup::roundTripKeepsEveryRow()
{
    StoreTestDatabase db;
    QVERIFY2(db.IsReady(), qPrintable(db.Error()));
    QVERIFY(Fill(db));
    const QStringList before = Rows(db);

    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("kopia bazy"));
    Backup::Save(db.Settings(), copy);
    QVERIFY(QFileInfo(copy).isFile());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kopia bazy")});

    // Work after the copy: a learner gone, a result more, an exam changed.
    QVERIFY(db.Exec(QStringLiteral("DELETE FROM uzytkownicy WHERE id = 2")));
    QVERIFY(db.Exec(QStringLiteral("INSERT INTO wyniki (egzamin_id, user_id, wynik) VALUES (1, 1, 'później')")));
    QVERIFY(db.Exec(QStringLiteral("UPDATE lista_egzaminow SET uczestnikow = 9")));
    QVERIFY(Rows(db) != before);

    Backup::Restore(db.Settings(), copy);
    QCOMPARE(Rows(db), before);
    // The keys go on after the restored rows.
    QVERIFY(db.Exec(QStringLiteral("INSERT INTO uzytkownicy (imie) VALUES ('Nowy')")));
    QCOMPARE(db.Scalar(QStringLiteral("SELECT MAX(id) FROM uzytkownicy")).toInt(), 4);
}

void TestAdminBackup::refusedCommandsChangeNothing()
{
    StoreTestDatabase db;
    QVERIFY2(db.IsReady(), qPrintable(db.Error()));
    QVERIFY(Fill(db));
    const QStringList before = Rows(db);
    QTemporaryDir dir;

    // A backup never writes over a file.
    const QString existing = dir.filePath(QStringLiteral("existing"));
    {
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the office's spreadsheet");
    }
    QVERIFY_THROWS_EXCEPTION(AdminFailure, Backup::Save(db.Settings(), existing));
    QFile file(existing);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("the office's spreadsheet"));

    // A restore from something that is no copy of the database, or from nothing.
    QVERIFY_THROWS_EXCEPTION(AdminFailure, Backup::Restore(db.Settings(), existing));
    QVERIFY_THROWS_EXCEPTION(AdminFailure, Backup::Restore(db.Settings(), dir.filePath(QStringLiteral("missing"))));
    QCOMPARE(Rows(db), before);
}

void TestAdminBackup::toolCommandsOnTheProgramFolder()
{
    if (StoreTestDatabase::EngineUnderTest() != DatabaseEngine::Sqlite)
        QSKIP("the tool's commands run once, on the program folder's own baza.db");
    QTemporaryDir folder;
    QVERIFY(QFile::copy(qEnvironmentVariable("VIALTO_PROGRAM_DIR") + QStringLiteral("baza.db"),
                        folder.filePath(QStringLiteral("baza.db"))));
    QFile::setPermissions(folder.filePath(QStringLiteral("baza.db")), QFile::ReadOwner | QFile::WriteOwner);
    const auto admin = [&](const QStringList &arguments) {
        QProcess process;
        process.start(qEnvironmentVariable("VIALTO_PROGRAM_DIR") + QStringLiteral("vialto-admin"),
                      QStringList{QStringLiteral("--program-folder"), folder.path()} + arguments);
        process.waitForFinished(60000);
        return process.exitCode() == 0 ? process.readAllStandardOutput()
                                       : QByteArray("failed: ") + process.readAllStandardError();
    };
    const QString copy = folder.filePath(QStringLiteral("kopia.db"));
    QVERIFY(!admin({QStringLiteral("learners"), QStringLiteral("add"), QStringLiteral("--imie"),
                    QStringLiteral("Przed"), QStringLiteral("--nazwisko"), QStringLiteral("Nowak")})
                 .startsWith("failed"));
    QVERIFY(!admin({QStringLiteral("backup"), copy}).startsWith("failed"));
    QVERIFY(admin({QStringLiteral("backup"), copy}).startsWith("failed"));
    QVERIFY(!admin({QStringLiteral("learners"), QStringLiteral("add"), QStringLiteral("--imie"), QStringLiteral("Po"),
                    QStringLiteral("--nazwisko"), QStringLiteral("Nowak")})
                 .startsWith("failed"));
    QVERIFY(!admin({QStringLiteral("restore"), copy}).startsWith("failed"));
    const QByteArray list = admin({QStringLiteral("learners"), QStringLiteral("list")});
    QVERIFY2(list.contains("Przed") && !list.contains("Po"), list.constData());
}

QTEST_GUILESS_MAIN(TestAdminBackup)
#include "tst_admin_backup.moc"
