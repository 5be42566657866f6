// The texts of a question in the language a learner picks for today's exam form: the whole
// question translated or the whole question Polish, never half of each.
#include "Exam32Fixture.h"

#include <Exam32Language.h>

#include <QTest>

class TestExam32Language : public QObject
{
    Q_OBJECT

private slots:
    void textsOfAQuestion_data();
    void textsOfAQuestion();
    void languagesOffered();
};

void TestExam32Language::textsOfAQuestion_data()
{
    QTest::addColumn<bool>("basic");
    QTest::addColumn<QStringList>("translations"); // key=value
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("translated");

    const QStringList whole{"text.uk=Питання", "a.uk=перша", "b.uk=друга", "c.uk=третя"};
    QTest::newRow("Polish chosen") << false << whole << "pl" << false;
    QTest::newRow("specialist, whole translation") << false << whole << "uk" << true;
    QTest::newRow("specialist, an answer missing") << false << QStringList{whole.mid(0, 3)} << "uk" << false;
    QTest::newRow("specialist, an answer blank")
        << false << QStringList{whole.mid(0, 3)} + QStringList{"c.uk=  "} << "uk" << false;
    QTest::newRow("specialist, only the answers") << false << whole.mid(1) << "uk" << false;
    QTest::newRow("another language's translation") << false << whole << "en" << false;
    QTest::newRow("basic, its text") << true << QStringList{"text.de=Frage"} << "de" << true;
    QTest::newRow("basic, none") << true << QStringList{} << "en" << false;
    QTest::newRow("unknown code") << true << QStringList{"text.xx=?"} << "xx" << false;
}

void TestExam32Language::textsOfAQuestion()
{
    QFETCH(bool, basic);
    QFETCH(QStringList, translations);
    QFETCH(QString, language);
    QFETCH(bool, translated);
    Exam32Question question = basic ? Exam32Fixture::Basic(7) : Exam32Fixture::Specialist(7);
    for (const QString &entry : translations)
        question.translations.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));

    const Exam32Texts texts = Exam32Texts::Of(question, language);
    QCOMPARE(texts.translated, translated);
    if (!translated) {
        QCOMPARE(texts.text, question.text);
        QCOMPARE(texts.a, question.a);
        QCOMPARE(texts.c, question.c);
        return;
    }
    QCOMPARE(texts.text, question.translations.value(QStringLiteral("text.") + language));
    if (!basic) {
        QCOMPARE(texts.a, question.translations.value(QStringLiteral("a.") + language));
        QCOMPARE(texts.c, question.translations.value(QStringLiteral("c.") + language));
    }
}

void TestExam32Language::languagesOffered()
{
    QStringList names;
    for (const Exam32Language &language : Exam32Language::All())
        names << language.name;
    QCOMPARE(names, (QStringList{"Polski", "English", "Deutsch", "Українська"}));
    QCOMPARE(Exam32Language::FromCode(QStringLiteral("uk")).name, QStringLiteral("Українська"));
    QCOMPARE(Exam32Language::FromCode(QStringLiteral("fr")).code, QStringLiteral("pl"));
}

QTEST_GUILESS_MAIN(TestExam32Language)
#include "tst_language.moc"
