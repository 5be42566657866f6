// The page check: where its limits lie, that the parser's own slow paths are refused before
// it runs, that every delivered page passes, and how a name from outside is cut.
#include <PageCheck.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

namespace {

using Fault = PageCheck::Fault;

QString Repeated(const QString &part, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

QString Page(const QString &body)
{
    return QStringLiteral("<html><head><title>Strona</title></head><body>") + body + QStringLiteral("</body></html>");
}

QString NestedTables(int depth)
{
    return Page(Repeated(QStringLiteral("<table><tr><td>"), depth) + QStringLiteral("środek")
                + Repeated(QStringLiteral("</td></tr></table>"), depth));
}

QString NestedDivs(int depth)
{
    return Page(Repeated(QStringLiteral("<div>"), depth) + QStringLiteral("x")
                + Repeated(QStringLiteral("</div>"), depth));
}

} // namespace

Q_DECLARE_METATYPE(PageCheck::Fault)

class TestPageCheck : public QObject
{
    Q_OBJECT

private slots:
    void limits_data();
    void limits();
    void deliveredPagesPass_data();
    void deliveredPagesPass();
    void echoedNamesAreCutInCharacters_data();
    void echoedNamesAreCutInCharacters();
};

void TestPageCheck::limits_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<Fault>("fault");

    const QString word = QString(PageCheck::MaxRun, QLatin1Char('a'));
    QTest::newRow("ordinary page") << Page(QStringLiteral("<h1>Oferta</h1><p>Kurs <b>kategorii B</b>.</p>"))
                                   << Fault::None;
    QTest::newRow("tables nested 8") << NestedTables(8) << Fault::None;
    QTest::newRow("tables nested 9") << NestedTables(9) << Fault::TablesTooDeep;
    QTest::newRow("tables nested 3000") << NestedTables(3000) << Fault::TooDeep;
    QTest::newRow("elements 60 deep") << NestedDivs(60) << Fault::None;
    QTest::newRow("elements 100 deep") << NestedDivs(100) << Fault::TooDeep;
    QTest::newRow("elements 50000 deep") << NestedDivs(50000) << Fault::TooDeep;
    // End tags the parser ignores must not hide depth from the first pass.
    QTest::newRow("stray end tags first")
        << Page(Repeated(QStringLiteral("</div>"), 5000) + NestedDivs(100)) << Fault::TooDeep;
    QTest::newRow("end tag stopped by a block")
        << Page(Repeated(QStringLiteral("<span><div></span>"), 5000)) << Fault::TooDeep;
    QTest::newRow("end tag stopped by a cell")
        << Page(Repeated(QStringLiteral("<div><table><tr><td></div>"), 2000)) << Fault::TooDeep;
    // Formatting elements left open are opened again by the parser after every block.
    QTest::newRow("formatting left open")
        << Page(Repeated(QStringLiteral("<font size=\"2\">"), 300) + Repeated(QStringLiteral("<p>x</p>"), 100))
        << Fault::TooDeep;
    QTest::newRow("closed siblings are not depth")
        << Page(Repeated(QStringLiteral("<p>a<b>b</b><li>c"), 3000)) << Fault::None;
    QTest::newRow("word at the limit") << Page(QStringLiteral("<p>") + word + QStringLiteral(" b</p>")) << Fault::None;
    QTest::newRow("word over the limit") << Page(QStringLiteral("<p>") + word + QStringLiteral("a</p>"))
                                         << Fault::RunTooLong;
    QTest::newRow("Polish letters counted as characters")
        << Page(QStringLiteral("<p>") + QString(PageCheck::MaxRun, QChar(0x017C)) + QStringLiteral("</p>"))
        << Fault::None;
    QTest::newRow("word across inline elements") << Page(QStringLiteral("<p>") + word.left(600) + QStringLiteral("<b>")
                                                         + word.left(600) + QStringLiteral("</b></p>"))
                                                 << Fault::RunTooLong;
    QTest::newRow("no-break spaces do not break")
        << Page(QStringLiteral("<p>") + Repeated(QStringLiteral("ab&nbsp;"), 400) + QStringLiteral("</p>"))
        << Fault::RunTooLong;
    QTest::newRow("paragraphs break a run") << Page(QStringLiteral("<p>") + word.left(600) + QStringLiteral("</p><p>")
                                                    + word.left(600) + QStringLiteral("</p>"))
                                            << Fault::None;
    QTest::newRow("style sheet text is not laid out") << QStringLiteral("<html><head><style>")
            + Repeated(QStringLiteral(".a{color:red}"), 200) + QStringLiteral("</style></head><body>x</body></html>")
                                                      << Fault::None;
    QTest::newRow("link name at the limit") << Page(
        QStringLiteral("<a href=\"") + QString(PageCheck::MaxAttribute, QLatin1Char('x')) + QStringLiteral("\">a</a>"))
                                            << Fault::None;
    QTest::newRow("link name of 1 MB") << Page(QStringLiteral("<a href=\"") + QString(1000000, QLatin1Char('x'))
                                               + QStringLiteral("\">a</a>"))
                                       << Fault::ValueTooLong;
    QTest::newRow("page over the cap") << Page(Repeated(QStringLiteral("ab "), PageCheck::MaxCharacters / 3 + 1))
                                       << Fault::TooLong;
}

void TestPageCheck::limits()
{
    QFETCH(QString, html);
    QFETCH(Fault, fault);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(PageCheck::Check(html), fault);
    QVERIFY2(clock.elapsed() < 10000, "hang guard"); // speed is measured in bench/
    QCOMPARE(PageCheck::Describe(fault).isEmpty(), fault == Fault::None);
}

void TestPageCheck::deliveredPagesPass_data()
{
    QTest::addColumn<QString>("file");
    const QDir data(QStringLiteral(VIALTO_SOURCE_DIR "/data"));
    QTest::newRow("the result sheet") << data.filePath(QStringLiteral("Dane/Wydruki/B.html"));
    for (const QString &relative : {QStringLiteral("Dane/Wydruki"), QStringLiteral("Dane/Zasady"),
                                    QStringLiteral("Dane/Reklama"), QStringLiteral("rcdata")}) {
        const QDir folder(data.filePath(relative));
        for (const QString &name : folder.entryList({QStringLiteral("*.html")}, QDir::Files))
            QTest::newRow(qPrintable(relative + QLatin1Char('/') + name)) << folder.filePath(name);
    }
}

void TestPageCheck::deliveredPagesPass()
{
    QFETCH(QString, file);
    QFile page(file);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const Fault fault = PageCheck::Check(QString::fromUtf8(page.readAll()));
    QVERIFY2(fault == Fault::None, qPrintable(PageCheck::Describe(fault)));
}

void TestPageCheck::echoedNamesAreCutInCharacters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("echoed");
    const int max = PageCheck::MaxEchoedName;
    const QString car = QString::fromUcs4(U"\U0001F697"); // two UTF-16 units, one character
    QTest::newRow("short") << QStringLiteral("kurs.html") << QStringLiteral("kurs.html");
    QTest::newRow("at the limit") << QString(max, QLatin1Char('a')) << QString(max, QLatin1Char('a'));
    QTest::newRow("one over") << QString(max + 1, QLatin1Char('a'))
                              << QString(max - 1, QLatin1Char('a')) + QChar(0x2026);
    QTest::newRow("1 MB") << QString(1000000, QLatin1Char('a')) << QString(max - 1, QLatin1Char('a')) + QChar(0x2026);
    QTest::newRow("pairs at the limit") << Repeated(car, max) << Repeated(car, max);
    QTest::newRow("pairs over it") << Repeated(car, max + 1) << Repeated(car, max - 1) + QChar(0x2026);
}

void TestPageCheck::echoedNamesAreCutInCharacters()
{
    QFETCH(QString, name);
    QFETCH(QString, echoed);
    QCOMPARE(PageCheck::Echoed(name), echoed);
}

QTEST_GUILESS_MAIN(TestPageCheck)
#include "tst_pagecheck.moc"
