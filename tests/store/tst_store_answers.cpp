// The learner's answers (odpowiedzi) on the engine of this run (VIALTO_TEST_ENGINE): kept in
// the same transaction as the row they belong to, read back in the order written, and the
// table added to an older database by the program's start and by the upgrade, every row kept.

#include "StoreTestDatabase.h"

#include <AnswerLog.h>
#include <Database.h>
#include <SchemaUpgrade.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

const QDateTime kWhen(QDate(2026, 3, 2), QTime(18, 30, 15, 250));

AnswerRecord Answer(int number, bool right, const QString &source = QLatin1String(AnswerLog::Classic))
{
    return {2, source, number, AnswerLog::Learning, QStringLiteral("13"), right, kWhen};
}

// An answer the table refuses (a bank it does not know): the failure in the middle.
AnswerRecord Refused()
{
    return Answer(99, true, QStringLiteral("bogus"));
}

} // namespace

class TestStoreAnswers : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<StoreTestDatabase> m_db;

    int Count(const QString &sql) { return m_db->Scalar(sql).toInt(); }
    int Answers() { return Count(QStringLiteral("SELECT COUNT(*) FROM odpowiedzi")); }

    // Every row of every table but the answers', as text.
    QStringList Rows()
    {
        MainDB reader(m_db->Settings());
        if (!reader.Open())
            return {QStringLiteral("cannot open")};
        QStringList rows;
        for (const char *table : {"uzytkownicy", "nauka", "egzamin", "config", "lista_egzaminow", "wyniki"}) {
            QSqlQuery query(reader.Connection());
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

private slots:
    void init()
    {
        STORE_REQUIRE_ENGINE();
        m_db = std::make_unique<StoreTestDatabase>();
        QVERIFY2(m_db->IsReady(), qPrintable(m_db->Error()));
    }

    void cleanup() { m_db.reset(); }

    // The answers read back as written, in that order, to the millisecond.
    void readBackInOrder()
    {
        Database station(m_db->Settings());
        QVERIFY(station.Open());
        std::vector<AnswerRecord> written{Answer(30, false), Answer(12, true, AnswerLog::Own32), Answer(30, true)};
        written[1].when = kWhen.addDays(-3); // an earlier time written later keeps its place
        written[1].form = AnswerLog::Exam32;
        written[1].given = QStringLiteral("T");
        QCOMPARE(AnswerLog::Record(station.Connection(), written), StoreStatus::Done);
        QCOMPARE(AnswerLog::Record(station.Connection(), {Answer(1, true)}), StoreStatus::Done);
        const StoreAnswer<std::vector<AnswerRecord>> read = AnswerLog::Read(station.Connection(), 2);
        QVERIFY2(read.Ok(), qPrintable(read.error));
        written.push_back(Answer(1, true));
        QCOMPARE(read.value.size(), written.size());
        for (size_t i = 0; i < written.size(); ++i)
            QVERIFY2(read.value[i] == written[i], qPrintable(read.value[i].when.toString(Qt::ISODateWithMs)));
        QVERIFY(AnswerLog::Read(station.Connection(), 3).value.empty());
    }

    // The learning position and the answer judged there: both or neither.
    void positionWithItsAnswer()
    {
        Database station(m_db->Settings());
        QVERIFY(station.Open());
        QVERIFY(station.SaveLearnPosition(2, QStringLiteral("B_dzial1.txt"), 4, {Answer(104, false)}));
        QCOMPARE(Answers(), 1);

        QVERIFY(!station.SaveLearnPosition(2, QStringLiteral("B_dzial1.txt"), 5, {Answer(105, true), Refused()}));
        QCOMPARE(Count(QStringLiteral("SELECT pytanie FROM nauka WHERE user_id = 2")), 4);
        QCOMPARE(Answers(), 1);
        QVERIFY(!station.SaveLearnPosition(2, QStringLiteral("B_dzial2.txt"), 1, {Refused()}));
        QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM nauka WHERE zestaw = 'B_dzial2.txt'")), 0);
        // The station goes on afterwards.
        QVERIFY(station.SaveLearnPosition(2, QStringLiteral("B_dzial1.txt"), 5, {Answer(105, true)}));
        QCOMPARE(Answers(), 2);
    }

    // The exam's result (the sheet and the participant counted) with its answers, and the
    // exam's set with them outside an organised exam: both or neither.
    void examRowsWithTheirAnswers()
    {
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO lista_egzaminow (nazwa, uczestnikow) VALUES ('Sala', 0)")));
        Database station(m_db->Settings());
        QVERIFY(station.Open());
        const std::vector<AnswerRecord> exam{Answer(1, true), Answer(2, false)};

        QVERIFY(!station.StoreExamResult(1, 2, kWhen, QStringLiteral("<html/>"), 1, false, {exam[0], Refused()}));
        QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM wyniki")), 0);
        QCOMPARE(Count(QStringLiteral("SELECT uczestnikow FROM lista_egzaminow")), 0);
        QCOMPARE(Answers(), 0);
        QVERIFY(station.StoreExamResult(1, 2, kWhen, QStringLiteral("<html/>"), 1, false, exam));
        QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM wyniki")), 1);
        QCOMPARE(Count(QStringLiteral("SELECT uczestnikow FROM lista_egzaminow")), 1);
        QCOMPARE(Answers(), 2);

        QVERIFY(!station.SaveExamSet(2, 2, 7, {Refused()}));
        QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM egzamin")), 0);
        QVERIFY(station.SaveExamSet(2, 2, 7, exam));
        QCOMPARE(Answers(), 4);
        // Answers alone: all or none.
        QCOMPARE(AnswerLog::Record(station.Connection(), {exam[0], Refused()}), StoreStatus::Refused);
        QCOMPARE(Answers(), 4);
    }

    // A database made before the table: the program's first start adds it, keeping every row,
    // and keeps answers from then on; a second start changes nothing.
    void programStartAddsTheTable()
    {
        QVERIFY(m_db->Exec(QStringLiteral("DROP TABLE odpowiedzi")));
        QVERIFY(
            m_db->Exec(QStringLiteral("INSERT INTO nauka (user_id, zestaw, pytanie) VALUES (2, 'B_dzial1.txt', 9)")));
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO egzamin (user_id, kategoria, zestaw) VALUES (2, 2, 13)")));
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO wyniki (egzamin_id, user_id, wynik) VALUES (1, 2, 'x')")));
        const QStringList before = Rows();
        {
            Database station(m_db->Settings());
            QVERIFY(station.Open());
            QVERIFY2(station.UpgradeError().isEmpty(), qPrintable(station.UpgradeError()));
            QVERIFY(station.SaveLearnPosition(2, QStringLiteral("B_dzial1.txt"), 9, {Answer(109, true)}));
        }
        QCOMPARE(Rows(), before);
        QCOMPARE(Answers(), 1);
        Database again(m_db->Settings());
        QVERIFY(again.Open());
        QCOMPARE(Answers(), 1);
        QStringList applied;
        QString error;
        QVERIFY(SchemaUpgrade::Apply(again.Connection(), &applied, &error));
        QVERIFY2(!applied.contains(QStringLiteral("odpowiedzi")), qPrintable(applied.join(',')));
    }

    // The upgrade of the school's tools adds the table as one of its steps, in place.
    void upgradeAddsTheTable()
    {
        QVERIFY(m_db->Exec(QStringLiteral("DROP TABLE odpowiedzi")));
        QVERIFY(
            m_db->Exec(QStringLiteral("INSERT INTO nauka (user_id, zestaw, pytanie) VALUES (2, 'B_dzial1.txt', 9)")));
        const QStringList before = Rows();
        MainDB db(m_db->Settings());
        QVERIFY(db.Open());
        QStringList applied;
        QString error;
        QVERIFY2(SchemaUpgrade::Apply(db, &applied, &error), qPrintable(error));
        QCOMPARE(applied, QStringList{QStringLiteral("odpowiedzi")});
        QVERIFY(AnswerLog::Exists(db.Connection()));
        QCOMPARE(Rows(), before);
        QVERIFY(SchemaUpgrade::Apply(db, &applied, &error));
        QVERIFY(applied.isEmpty());
        QCOMPARE(AnswerLog::Record(db, {Answer(1, true)}), StoreStatus::Done);
    }

    // A database without the table (gone after the start, as on a station that could not add
    // it) still keeps the position: nothing of the learner's place is lost for the answers.
    void positionKeptWithoutTheTable()
    {
        Database station(m_db->Settings());
        QVERIFY(station.Open());
        QVERIFY(m_db->Exec(QStringLiteral("DROP TABLE odpowiedzi")));
        QVERIFY(station.SaveLearnPosition(2, QStringLiteral("B_dzial1.txt"), 3, {Answer(103, true)}));
        QCOMPARE(Count(QStringLiteral("SELECT pytanie FROM nauka WHERE user_id = 2")), 3);
    }
};

QTEST_GUILESS_MAIN(TestStoreAnswers)
#include "tst_store_answers.moc"
