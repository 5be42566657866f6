// The learner chosen at a station: the PIN kept as a salted hash and checked, the list of
// the school's visible learners, and the PIN's column added in place to a database made
// before it (on the engine of this run).
#include "StoreTestDatabase.h"

#include <LearnerChoice.h>
#include <LearnerPin.h>
#include <MainDB.h>
#include <SchemaUpgrade.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

class TestStoreLearnerChoice : public QObject
{
    Q_OBJECT

private slots:
    void pinRules_data();
    void pinRules();
    void pinKeptAsSaltedHash();
    void storedTextsThatAreNoHash_data();
    void storedTextsThatAreNoHash();
    void visibleLearnersAndTheirPins();
    void pinColumnAddedInPlace();
};

void TestStoreLearnerChoice::pinRules_data()
{
    QTest::addColumn<QString>("pin");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("four digits") << "0042" << true;
    QTest::newRow("twelve digits") << "123456789012" << true;
    QTest::newRow("three digits") << "123" << false;
    QTest::newRow("thirteen digits") << "1234567890123" << false;
    QTest::newRow("letters") << "12ab" << false;
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("١٢٣٤") << false;
    QTest::newRow("space") << "12 34" << false;
}

void TestStoreLearnerChoice::pinRules()
{
    QFETCH(QString, pin);
    QFETCH(bool, accepted);
    QCOMPARE(!LearnerPin::Problem(pin).has_value(), accepted);
}

// The hash checks the PIN and nothing else, never holds it, and differs for every setting of
// the same PIN (a salt of its own).
void TestStoreLearnerChoice::pinKeptAsSaltedHash()
{
    const QString first = LearnerPin::Hash(QStringLiteral("2580"));
    const QString second = LearnerPin::Hash(QStringLiteral("2580"));
    QVERIFY(first.startsWith(QStringLiteral("pbkdf2-sha256$")));
    QVERIFY(first != second);
    QVERIFY(!first.contains(QStringLiteral("2580")));
    QVERIFY(first.size() <= 200); // the column's length
    for (const QString &stored : {first, second}) {
        QVERIFY(LearnerPin::Matches(QStringLiteral("2580"), stored));
        QVERIFY(!LearnerPin::Matches(QStringLiteral("2581"), stored));
        QVERIFY(!LearnerPin::Matches(QStringLiteral("02580"), stored));
        QVERIFY(!LearnerPin::Matches(QString(), stored));
    }
}

void TestStoreLearnerChoice::storedTextsThatAreNoHash_data()
{
    QTest::addColumn<QString>("stored");
    const QString good = LearnerPin::Hash(QStringLiteral("2580"));
    const QStringList parts = good.split(QLatin1Char('$'));
    QTest::newRow("the PIN in the clear") << "2580";
    QTest::newRow("empty") << "";
    QTest::newRow("another scheme") << QStringList{QStringLiteral("md5"), parts[1], parts[2], parts[3]}.join('$');
    QTest::newRow("no hash") << QStringList{parts[0], parts[1], parts[2], QString()}.join('$');
    QTest::newRow("cheap iterations") << QStringList{parts[0], QStringLiteral("1"), parts[2], parts[3]}.join('$');
    QTest::newRow("endless iterations") << QStringList{parts[0], QStringLiteral("2000000000"), parts[2], parts[3]}.join(
        '$');
    QTest::newRow("another salt")
        << QStringList{parts[0], parts[1], QStringLiteral("AAAAAAAAAAAAAAAAAAAAAA=="), parts[3]}.join('$');
}

// A stored text that is not a hash made here lets no PIN through (and costs no minutes).
void TestStoreLearnerChoice::storedTextsThatAreNoHash()
{
    QFETCH(QString, stored);
    QVERIFY(!LearnerPin::Matches(QStringLiteral("2580"), stored));
}

void TestStoreLearnerChoice::visibleLearnersAndTheirPins()
{
    STORE_REQUIRE_ENGINE();
    StoreTestDatabase db;
    QVERIFY2(db.IsReady(), qPrintable(db.Error()));
    const QString insert =
        QStringLiteral("INSERT INTO uzytkownicy (id, imie, nazwisko, widoczny, pin) VALUES (?, ?, ?, ?, ?)");
    QVERIFY(db.Exec(insert,
                    {2, QStringLiteral("Żaneta"), QStringLiteral("Żółkiewska"), QStringLiteral("yes"),
                     LearnerPin::Hash(QStringLiteral("1234"))}));
    QVERIFY(db.Exec(insert, {3, QStringLiteral("Jan"), QStringLiteral("Kowalski"), QStringLiteral("yes"), QVariant()}));
    QVERIFY(
        db.Exec(insert, {4, QStringLiteral("Ukryty"), QStringLiteral("Adamski"), QStringLiteral("no"), QVariant()}));
    QVERIFY(
        db.Exec(insert, {5, QStringLiteral("Anna"), QStringLiteral("Kowalska"), QStringLiteral("yes"), QVariant()}));
    MainDB station(db.Settings());
    QVERIFY(station.Open());

    // User 1 has no name, user 4 is hidden (forgotten): neither is offered.
    const StoreAnswer<QVector<ChoosableLearner>> visible = LearnerChoice::Visible(station);
    QVERIFY(visible.Ok());
    QStringList shown;
    for (const ChoosableLearner &learner : visible.value)
        shown << QStringLiteral("%1 %2 %3").arg(learner.id).arg(learner.name).arg(learner.hasPin ? "PIN" : "-");
    QCOMPARE(shown, QStringList({"5 Anna Kowalska -", "3 Jan Kowalski -", "2 Żaneta Żółkiewska PIN"}));

    QCOMPARE(LearnerChoice::Check(station, 2, QStringLiteral("1234")), LearnerChoice::Verdict::Chosen);
    QCOMPARE(LearnerChoice::Check(station, 2, QStringLiteral("4321")), LearnerChoice::Verdict::WrongPin);
    QCOMPARE(LearnerChoice::Check(station, 2, QString()), LearnerChoice::Verdict::WrongPin);
    QCOMPARE(LearnerChoice::Check(station, 3, QStringLiteral("anything")), LearnerChoice::Verdict::Chosen);
    QCOMPARE(LearnerChoice::Check(station, 4, QString()), LearnerChoice::Verdict::Unknown);
    QCOMPARE(LearnerChoice::Check(station, 99, QString()), LearnerChoice::Verdict::Unknown);
    QCOMPARE(LearnerChoice::BannerText(QStringLiteral(" Jan Kowalski ")), QStringLiteral("Kursant: Jan Kowalski"));
    QCOMPARE(LearnerChoice::BannerText(QString()), QString());
}

// A database from before the PIN: learners listed without one, then the column added in
// place with every row kept, once.
void TestStoreLearnerChoice::pinColumnAddedInPlace()
{
    STORE_REQUIRE_ENGINE();
    StoreTestDatabase db;
    QVERIFY2(db.IsReady(), qPrintable(db.Error()));
    QVERIFY(db.Exec(QStringLiteral("ALTER TABLE uzytkownicy DROP COLUMN pin")));
    QVERIFY(db.Exec(QStringLiteral("INSERT INTO uzytkownicy (id, imie, nazwisko, widoczny) VALUES (2, 'Jan', "
                                   "'Kowalski', 'yes')")));
    {
        MainDB before(db.Settings());
        QVERIFY(before.Open());
        const StoreAnswer<QVector<ChoosableLearner>> visible = LearnerChoice::Visible(before);
        QVERIFY(visible.Ok());
        QCOMPARE(visible.value.size(), 1);
        QVERIFY(!visible.value.first().hasPin);
        QCOMPARE(LearnerChoice::Check(before, 2, QString()), LearnerChoice::Verdict::Chosen);
    }

    MainDB connection(db.Settings());
    QVERIFY(connection.Open());
    QStringList applied;
    QString error;
    QVERIFY2(SchemaUpgrade::Apply(connection, &applied, &error), qPrintable(error));
    QVERIFY2(applied.contains(QStringLiteral("uzytkownicy.pin")), qPrintable(applied.join(", ")));
    QVERIFY(SchemaUpgrade::Apply(connection, &applied, &error));
    QCOMPARE(applied, QStringList());
    QVERIFY(connection.Connection().record(QStringLiteral("uzytkownicy")).contains(QStringLiteral("pin")));
    QCOMPARE(db.Scalar(QStringLiteral("SELECT nazwisko FROM uzytkownicy WHERE id = 2")).toString(),
             QStringLiteral("Kowalski"));
    QVERIFY(db.Scalar(QStringLiteral("SELECT pin FROM uzytkownicy WHERE id = 2")).isNull());
    // A hash longer than the column is refused by the database itself.
    QVERIFY(!db.Exec(QStringLiteral("UPDATE uzytkownicy SET pin = ? WHERE id = 2"), {QString(201, 'x')}));
}

QTEST_GUILESS_MAIN(TestStoreLearnerChoice)
#include "tst_store_learnerchoice.moc"
