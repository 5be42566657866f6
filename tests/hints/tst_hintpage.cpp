// The pages of the rule hint window, without a window, on rule texts and pictures of the
// test's own: the question's list of rules, a link's rule in the chosen language, the
// template, and what a missing template, rule or picture shows.
#include "HintPage.h"

#include <Cp1250.h>
#include <PageCheck.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace {

// Rule fragments and pictures by resource name; every name asked for is recorded.
struct FakeResources
{
    std::map<QString, QByteArray> items;
    QStringList asked;

    HintPage::Resources Loader()
    {
        return [this](const QString &name) -> std::optional<QByteArray> {
            asked << name;
            const auto found = items.find(name);
            return found == items.end() ? std::nullopt : std::optional<QByteArray>(found->second);
        };
    }
};

QByteArray Rule(int n, const QString &extra = {})
{
    return Cp1250::EncodeLossy(
        QStringLiteral("<p class=\"n\">Zasada %1</p>\r\n<p class=\"z\">Treść zasady %1.%2</p>").arg(n).arg(extra));
}

HintMap Map(const QString &text)
{
    return HintMap::Read(IniDocument::FromBytes(Cp1250::EncodeLossy(text)));
}

} // namespace

class TestHintPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void listJoinsTheQuestionsRules_data();
    void listJoinsTheQuestionsRules();
    void templateTakesTheTextAtItsFirstPlaceholder();
    void linkShowsOneRuleInTheChosenLanguage_data();
    void linkShowsOneRuleInTheChosenLanguage();
    void missingPartsAreNamedOnThePage();
    void templateThatFailsThePageCheckIsNamedOnThePage_data();
    void templateThatFailsThePageCheckIsNamedOnThePage();
    void picturesAreResourcesByName_data();
    void picturesAreResourcesByName();

private:
    void WriteTemplate(const QByteArray &bytes) const;
    DataFolder Folder() const { return DataFolder(m_folder.path() + QLatin1Char('/')); }

    QTemporaryDir m_folder;
    FakeResources m_resources;
};

void TestHintPage::init()
{
    m_resources = {};
    for (int n : {1, 3, 7, 8, 20})
        m_resources.items[QStringLiteral("HTML_%1").arg(n)] = Rule(n);
    m_resources.items[QStringLiteral("HTML_EN_7")] = Cp1250::EncodeLossy(QStringLiteral("<p class=\"n\">Rule 7</p>"));
    QFile::remove(m_folder.filePath(QStringLiteral("Dane/Zasady/Zasady.html")));
}

void TestHintPage::WriteTemplate(const QByteArray &bytes) const
{
    QVERIFY(QDir().mkpath(m_folder.filePath(QStringLiteral("Dane/Zasady"))));
    QFile file(m_folder.filePath(QStringLiteral("Dane/Zasady/Zasady.html")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void TestHintPage::listJoinsTheQuestionsRules_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<QList<int>>("rules");
    QTest::newRow("rule 1 and rule 20") << "[12]\nCount=2\n1=1\n2=20\n" << QList<int>{1, 20};
    QTest::newRow("an empty key is skipped") << "[12]\nCount=3\n1=1\n2=\n3=3\n" << QList<int>{1, 3};
    QTest::newRow("a missing key is skipped") << "[12]\nCount=2\n2=8\n" << QList<int>{8};
    QTest::newRow("keys beyond Count are not read") << "[12]\nCount=1\n1=7\n2=8\n" << QList<int>{7};
    QTest::newRow("Count 0") << "[12]\nCount=0\n1=7\n" << QList<int>{};
    QTest::newRow("Count below 0") << "[12]\nCount=-1\n1=7\n" << QList<int>{};
    QTest::newRow("no section for the question") << "[13]\nCount=1\n1=7\n" << QList<int>{};
}

void TestHintPage::listJoinsTheQuestionsRules()
{
    QFETCH(QString, map);
    QFETCH(QList<int>, rules);
    // The list is made of the Polish texts whatever the language.
    const HintPage page(Folder(), Language::English, m_resources.Loader());
    QString expected;
    for (int n : rules)
        expected += Cp1250::Decode(Rule(n)) + QStringLiteral("\r\n");
    QCOMPARE(page.ListText(Map(map), QStringLiteral("12")), expected);
    QStringList asked;
    for (int n : rules)
        asked << QStringLiteral("HTML_%1").arg(n);
    QCOMPARE(m_resources.asked, asked);
}

void TestHintPage::templateTakesTheTextAtItsFirstPlaceholder()
{
    WriteTemplate("<html>\n<body class=\"\xB9\">\r%text%<hr>%text%\n</body></html>");
    const HintPage page(Folder(), Language::Polish, m_resources.Loader());
    QCOMPARE(page.ListPage(Map(QStringLiteral("[5]\nCount=1\n1=7\n")), QStringLiteral("5")),
             QStringLiteral("<html>\r\n<body class=\"ą\">\r\n") + Cp1250::Decode(Rule(7))
                 + QStringLiteral("\r\n<hr>%text%\r\n</body></html>"));
    // With no rules the page is the template with nothing in the placeholder's place.
    QCOMPARE(page.ListPage(Map(QString()), QStringLiteral("5")),
             QStringLiteral("<html>\r\n<body class=\"ą\">\r\n<hr>%text%\r\n</body></html>"));
}

void TestHintPage::linkShowsOneRuleInTheChosenLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("shows");
    QTest::newRow("Polish, 7.html") << 1 << "7.html" << QStringList{"HTML_7"} << "Zasada 7";
    QTest::newRow("English, 7.html") << 2 << "7.html" << QStringList{"HTML_EN_7"} << "Rule 7";
    QTest::newRow("German without a German text") << 3 << "7.html" << QStringList{"HTML_DE_7", "HTML_7"} << "Zasada 7";
    QTest::newRow("up to the first dot") << 1 << "8.html.bak" << QStringList{"HTML_8"} << "Zasada 8";
    QTest::newRow("no such rule") << 1 << "99.html" << QStringList{"HTML_99"}
                                  << "Brak tekstu tej zasady w programie (HTML_99).";
    QTest::newRow("a target without a dot")
        << 1 << "7" << QStringList{} << "Ten odnośnik nie wskazuje żadnej zasady (7).";
}

void TestHintPage::linkShowsOneRuleInTheChosenLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, target);
    QFETCH(QStringList, asked);
    QFETCH(QString, shows);
    const HintPage page(Folder(), *Languages::FromNumber(language), m_resources.Loader());
    const QString text = page.LinkText(target);
    QVERIFY2(text.contains(shows), qPrintable(text));
    QCOMPARE(m_resources.asked.mid(0, asked.size()), asked);
}

void TestHintPage::missingPartsAreNamedOnThePage()
{
    const HintPage page(Folder(), Language::Polish, m_resources.Loader());
    // No template: the rules still show, under a note naming the file.
    const QString noTemplate = page.ListPage(Map(QStringLiteral("[5]\nCount=2\n1=1\n2=44\n")), QStringLiteral("5"));
    QVERIFY(noTemplate.contains(QStringLiteral("Brak szablonu strony wskazówek: Dane/Zasady/Zasady.html.")));
    QVERIFY(noTemplate.contains(QStringLiteral("Treść zasady 1.")));
    // A rule the program does not carry is named where it would stand.
    QVERIFY(noTemplate.contains(QStringLiteral("<p class=\"n\">Zasada 44</p>")));
    QVERIFY(noTemplate.contains(QStringLiteral("Brak tekstu tej zasady w programie (HTML_44).")));
    // Every line of the page ends in CR LF.
    QVERIFY(!noTemplate.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
}

// A template that Qt could not lay out in time is left out as a missing one is: the rules
// still show, under a note that names the file and the reason; a long link name is cut.
void TestHintPage::templateThatFailsThePageCheckIsNamedOnThePage_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("reason");
    QTest::newRow("tables nested 9") << QByteArray("<table><tr><td>").repeated(9) << "tabele strony";
    QTest::newRow("one long word") << QByteArray(5000, 'w') << "bez odstępu";
}

void TestHintPage::templateThatFailsThePageCheckIsNamedOnThePage()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, reason);
    WriteTemplate("<html><body>" + before + "%text%</body></html>");
    const HintPage page(Folder(), Language::Polish, m_resources.Loader());
    const QString shown = page.ListPage(Map(QStringLiteral("[5]\nCount=1\n1=1\n")), QStringLiteral("5"));
    QVERIFY2(shown.contains(QStringLiteral("Szablonu strony wskazówek Dane/Zasady/Zasady.html nie można użyć:"))
                 && shown.contains(reason),
             qPrintable(shown.left(400)));
    QVERIFY(shown.contains(QStringLiteral("Treść zasady 1.")));
    QVERIFY(PageCheck::Accepts(shown));

    const QString link = page.LinkPage(QString(5000, QLatin1Char('x')));
    QVERIFY(!link.contains(QString(PageCheck::MaxEchoedName, QLatin1Char('x'))));
}

void TestHintPage::picturesAreResourcesByName_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<bool>("found");
    QTest::newRow("1_3.jpg") << "1_3.jpg"
                             << "JPEG_1_3" << true;
    QTest::newRow("8_2.JPG") << "8_2.JPG"
                             << "JPEG_8_2" << true;
    QTest::newRow("no such picture") << "9_9.jpg"
                                     << "JPEG_9_9" << false;
    QTest::newRow("no dot") << "1_3"
                            << "JPEG_" << false;
}

void TestHintPage::picturesAreResourcesByName()
{
    QFETCH(QString, source);
    QFETCH(QString, resource);
    QFETCH(bool, found);
    m_resources.items[QStringLiteral("JPEG_1_3")] = "jpeg 1_3";
    m_resources.items[QStringLiteral("JPEG_8_2")] = "jpeg 8_2";
    const HintPage page(Folder(), Language::Polish, m_resources.Loader());
    QCOMPARE(HintPage::PictureResource(source), resource);
    const std::optional<QByteArray> bytes = page.Picture(source);
    QCOMPARE(bytes.has_value(), found);
    if (found)
        QCOMPARE(*bytes, m_resources.items[resource]);
}

QTEST_GUILESS_MAIN(TestHintPage)
#include "tst_hintpage.moc"
