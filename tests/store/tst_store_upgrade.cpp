// The schema upgrade in place, on the engine of this run (VIALTO_TEST_ENGINE): a database of
// an earlier version gets the columns beside the results (the numbers of the classic exam,
// the points and form of today's exam form) with every row kept, and a station connected
// before the upgrade stores into them from its next result on.

#include "Database.h"
#include "SchemaUpgrade.h"
#include "StoreTestDatabase.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// Every row of the six tables, "table|value|value|..." in id order, NULL as "<null>".
QStringList Rows(const QSqlDatabase &connection)
{
    QStringList rows;
    for (const char *table : {"uzytkownicy", "nauka", "egzamin", "config", "lista_egzaminow", "wyniki"}) {
        QSqlQuery query(connection);
        query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QLatin1String(table)));
        while (query.next()) {
            QStringList values{QLatin1String(table)};
            for (int i = 0; i < query.record().count(); ++i)
                values << (query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString());
            rows << values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

} // namespace

class TestStoreUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void upgradeKeepsEveryRow_data()
    {
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<QStringList>("applied");
        QTest::newRow("database of this version") << QStringList{} << QStringList{};
        QTest::newRow("database from before today's form")
            << QStringList{"punkty", "forma"} << QStringList{"wyniki.punkty", "wyniki.forma"};
        QTest::newRow("database from before the numbers")
            << QStringList{"zdany", "bledne", "punkty", "forma"}
            << QStringList{"wyniki.bledne", "wyniki.zdany", "wyniki.punkty", "wyniki.forma"};
    }

    void upgradeKeepsEveryRow()
    {
        QFETCH(QStringList, dropped);
        QFETCH(QStringList, applied);
        STORE_REQUIRE_ENGINE();
        StoreTestDatabase db;
        QVERIFY2(db.IsReady(), qPrintable(db.Error()));
        for (const QString &column : dropped)
            QVERIFY(db.Exec(QStringLiteral("ALTER TABLE wyniki DROP COLUMN ") + column));
        QVERIFY(db.Exec(QStringLiteral("INSERT INTO uzytkownicy (imie, nazwisko) VALUES ('Jan', 'Kowalski')")));
        QVERIFY(db.Exec(QStringLiteral("INSERT INTO lista_egzaminow (data, godzina, nazwa, uczestnikow) "
                                       "VALUES ('2025-06-02', '08:00:00', 'Sala', 5)")));

        // A station of the earlier version's database: both forms keep their sheets.
        Database station(db.Settings());
        QVERIFY2(station.Open(), qPrintable(station.LastError()));
        const QDateTime when(QDate(2025, 6, 2), QTime(8, 30));
        QVERIFY(station.SaveLearnPosition(2, QStringLiteral("B_dzial1.txt"), 7));
        QVERIFY(station.StoreExamResult(1, 2, when, QStringLiteral("klasyczny"), 3, false));
        QVERIFY(station.StoreExam32Result(1, 2, when, QStringLiteral("dzisiejszy"), 70, true));
        QCOMPARE(db.Scalar(QStringLiteral("SELECT uczestnikow FROM lista_egzaminow WHERE id = 1")).toInt(), 7);

        MainDB before(db.Settings());
        QVERIFY(before.Open());
        const QStringList rows = Rows(before.Connection());
        QCOMPARE(rows.filter(QRegularExpression(QStringLiteral("^wyniki\\|"))).size(), 2);
        QCOMPARE(SchemaUpgrade::Missing(before.Connection()), !applied.isEmpty());
        before.Close();

        MainDB upgrader(db.Settings());
        QVERIFY(upgrader.Open());
        QStringList made;
        QString error;
        QVERIFY2(SchemaUpgrade::Apply(upgrader, &made, &error), qPrintable(error));
        QCOMPARE(made, applied);
        QVERIFY2(SchemaUpgrade::Apply(upgrader, &made, &error), qPrintable(error));
        QCOMPARE(made, QStringList{}); // a second run finds nothing to do
        QVERIFY(!SchemaUpgrade::Missing(upgrader.Connection()));

        // Every row as it was; the added columns, at the end of the table, unknown.
        QStringList expected;
        for (const QString &row : rows)
            expected << (row.startsWith(QLatin1String("wyniki|"))
                             ? row + QStringLiteral("|<null>").repeated(applied.size())
                             : row);
        QCOMPARE(Rows(upgrader.Connection()), expected);

        // The station connected before stores into the new columns from now on; the form is
        // set for today's form only.
        QVERIFY(station.StoreExam32Result(1, 2, when, QStringLiteral("dzisiejszy 2"), 66, false));
        QVERIFY(station.StoreExamResult(1, 2, when, QStringLiteral("klasyczny 2"), 1, true));
        QCOMPARE(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM wyniki")).toInt(), 4);
        const auto value = [&](const char *column, int id) {
            return db.Scalar(QStringLiteral("SELECT %1 FROM wyniki WHERE id = %2").arg(QLatin1String(column)).arg(id));
        };
        QCOMPARE(value("punkty", 3).toInt(), 66);
        QCOMPARE(value("forma", 3).toString(), QStringLiteral("2013"));
        QCOMPARE(value("zdany", 3).toString().trimmed(), QStringLiteral("no"));
        QVERIFY(value("bledne", 3).isNull());
        QCOMPARE(value("bledne", 4).toInt(), 1);
        QCOMPARE(value("zdany", 4).toString().trimmed(), QStringLiteral("yes"));
        QVERIFY(value("punkty", 4).isNull());
        QVERIFY(value("forma", 4).isNull());
        QCOMPARE(db.Scalar(QStringLiteral("SELECT uczestnikow FROM lista_egzaminow WHERE id = 1")).toInt(), 9);
    }

    // The new columns refuse what cannot be a result of today's form.
    void newColumnsRefuseWhatNoResultHolds()
    {
        STORE_REQUIRE_ENGINE();
        StoreTestDatabase db;
        QVERIFY2(db.IsReady(), qPrintable(db.Error()));
        QVERIFY(
            !db.Exec(QStringLiteral("INSERT INTO wyniki (egzamin_id, user_id, wynik, punkty) VALUES (1, 1, 'w', -1)")));
        QVERIFY(!db.Exec(QStringLiteral("INSERT INTO wyniki (egzamin_id, user_id, wynik, forma) VALUES (1, 1, 'w', "
                                        "'123456789')")));
        // A negative sum handed to the store is left unknown, never costing the sheet.
        Database station(db.Settings());
        QVERIFY(station.Open());
        QVERIFY(station.StoreExam32Result(0, 1, QDateTime::currentDateTime(), QStringLiteral("w"), -5, false));
        QVERIFY(db.Scalar(QStringLiteral("SELECT punkty FROM wyniki")).isNull());
        QCOMPARE(db.Scalar(QStringLiteral("SELECT forma FROM wyniki")).toString(), QStringLiteral("2013"));
    }
};

QTEST_GUILESS_MAIN(TestStoreUpgrade)
#include "tst_store_upgrade.moc"
