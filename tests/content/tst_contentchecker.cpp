#include "ContentCheck.h"
#include "Cp1250.h"
#include "PictureSources.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <sys/stat.h>

namespace {

void writeFile(const QString &path, const QString &utf8Text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(*Cp1250::Encode(utf8Text));
}

const char *const kBank = "[1]\nC1=Znaki\nQ=Pytanie?\nA1=a\nA2=b\nA3=c\nV1=1\nV2=0\nV3=0\nImg=A0001\n\n"
                          "[2]\nC1=Znaki\nQ=Pytanie?\nA1=a\nA2=b\nA3=c\nV1=0\nV2=0\nV3=0\nImg=A0002\n\n"
                          "[3]\nC1=Technika\nQ=Pytanie?\nA1=a\nA2=\nA3=c\nV1=1\nV2=1\nV3=0\nImg=A0000\n";

} // namespace

class TestContentCheck : public QObject
{
    Q_OBJECT

private slots:
    void passesSoundContent();
    void namesEveryProblem();
    void namesWhatTheMenuAndTheDrawCannotReach();
    void holdsADeliveredBankToItsRequirements_data();
    void holdsADeliveredBankToItsRequirements();
    void failsADrawingThatGivesAnAnswerAway();
    void failsABasisThatGivesAnAnswerAway();
    void failsALetterThatGivesTheAnswerAway_data();
    void failsALetterThatGivesTheAnswerAway();
    void hostileDataStaysBounded_data();
    void hostileDataStaysBounded();
    void judgesByTheProgramsReaders_data();
    void judgesByTheProgramsReaders();

private:
    // A program folder whose content is sound; each test breaks parts of it.
    void writeSoundFolder(const QString &folder);
    // Runs the check on the folder with the test's resources; the report is returned.
    QString run(const QString &folder, bool *passed, const ContentCheck::Requirements &requirements = {},
                const PictureSources *sources = nullptr);
    QMap<QString, QByteArray> m_resources;
};

void TestContentCheck::writeSoundFolder(const QString &f)
{
    writeFile(f + "Dane/Egzamin/Info.ini", "[B]\nCzas=25\nPytań=2\n");
    writeFile(f + "Dane/Egzamin/B_1.txt", "1\n3\n");
    writeFile(f + "Dane/Egzamin/B_2.txt", "3\r\n1\r\n");
    writeFile(f + "Dane/Nauka/Działy.ini", "[B]\nRazem=1\nC1=Wszystkie\nF1=B_wszystkie.txt\n");
    writeFile(f + "Dane/Nauka/B_wszystkie.txt", "1\n3\n");
    writeFile(f + "Dane/Nauka/Podstawy.ini", "[Podstawy]\nPodst1=Art. 5 ustawy\nPodst3=Art. 19 ustawy\n");
    writeFile(f + "Dane/Zasady/Zasady.ini", "[1]\nCount=1\n1=1\n");
    writeFile(f + "Dane/Zasady/Zasady.html", "<html>%text%</html>");
    m_resources.clear();
    m_resources["PYTANIA"] = *Cp1250::Encode(
        QString::fromUtf8("[1]\nC1=Znaki\nQ=Pytanie?\nA1=a\nA2=b\nA3=c\nV1=1\nV2=0\nV3=0\nImg=A0001\n\n"
                          "[3]\nC1=Technika\nQ=Pytanie?\nA1=a\nA2=b\nA3=c\nV1=1\nV2=1\nV3=0\nImg=A0000\n"));
    m_resources["HTML_1"] = "<p class=\"n\">Zasada 1</p><p class=\"i\"><img src=\"1_1.jpg\"></p>";
    m_resources["JPEG_1_1"] = "jpeg";
}

void TestContentCheck::passesSoundContent()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    writeSoundFolder(folder);
    ContentCheck check(
        folder,
        [this](const QString &name) -> std::optional<QByteArray> {
            if (m_resources.contains(name))
                return m_resources.value(name);
            return std::nullopt;
        },
        [](const QString &, QString *) -> std::optional<QStringList> {
            return QStringList{"A0000.jpg", "a0001.JPG"};
        });
    QString report;
    QTextStream out(&report);
    QVERIFY2(check.Run(out), qPrintable(report));
    QVERIFY(report.contains("questions: 2\nown pictures: 1\nexam sets: 2\nrules: 1\nquestions with hints: 1\n"));
    QVERIFY(report.contains("  1: 1\n  2: 1\n")); // one question with one correct answer, one with two
}

void TestContentCheck::namesEveryProblem()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    writeSoundFolder(folder);
    m_resources["PYTANIA"] = *Cp1250::Encode(QString::fromUtf8(kBank));
    m_resources["HTML_1"] = "<p class=\"n\">Zasada 1</p><p class=\"i\"><img src=\"1_2.jpg\"></p>";
    writeFile(folder + "Dane/Egzamin/B_1.txt", "1\n9\n");
    writeFile(folder + "Dane/Egzamin/B_2.txt", "1\n");
    writeFile(folder + "Dane/Nauka/B_wszystkie.txt", "1\n3 \n");
    writeFile(folder + "Dane/Zasady/Zasady.ini", "[1]\nCount=2\n1=1\n2=7\n[44]\nCount=1\n1=1\n");

    ContentCheck check(
        folder,
        [this](const QString &name) -> std::optional<QByteArray> {
            if (m_resources.contains(name))
                return m_resources.value(name);
            return std::nullopt;
        },
        [](const QString &, QString *) -> std::optional<QStringList> {
            return QStringList{"A0000.jpg", "A0001.jpg"};
        });
    QString report;
    QTextStream out(&report);
    QVERIFY(!check.Run(out));
    const QStringList expected{
        "FAIL: question 2: no answer is marked correct",
        "FAIL: question 3: an empty question or answer text",
        "FAIL: img.db: no picture A0002.jpg",
        "B_1.txt: \"9\" is not a question of the bank",
        "B_2.txt: 1 questions, the exam asks 2",
        "B_wszystkie.txt: \"3 \" is not a question of the bank",
        "FAIL: question 2: no legal basis in Podstawy.ini",
        "FAIL: Zasady.ini: \"44\" is not a question of the bank",
        "FAIL: rule 1: no picture resource JPEG_1_2",
        "FAIL: Zasady.ini names rule 7, which the program does not carry",
        "content check failed: 10 problem(s)",
    };
    for (const QString &line : expected)
        QVERIFY2(report.contains(line), qPrintable(line + "\n--- report:\n" + report));
}

QString TestContentCheck::run(const QString &folder, bool *passed, const ContentCheck::Requirements &requirements,
                              const PictureSources *sources)
{
    ContentCheck check(
        folder,
        [this](const QString &name) -> std::optional<QByteArray> {
            if (m_resources.contains(name))
                return m_resources.value(name);
            return std::nullopt;
        },
        [](const QString &, QString *) -> std::optional<QStringList> {
            return QStringList{"A0000.jpg", "A0001.jpg"};
        });
    check.SetRequirements(requirements);
    check.SetPictureSources(sources);
    QString report;
    QTextStream out(&report);
    *passed = check.Run(out);
    return report;
}

void TestContentCheck::namesWhatTheMenuAndTheDrawCannotReach()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    writeSoundFolder(folder);
    QString sections = "[B]\nRazem=13\n";
    for (int i = 1; i <= 13; ++i)
        sections += QString("C%1=Dział %1\nF%1=B_wszystkie.txt\n").arg(i);
    writeFile(folder + "Dane/Nauka/Działy.ini", sections);
    writeFile(folder + "Dane/Egzamin/B_100.txt", "1\n3\n");

    bool passed = true;
    const QString report = run(folder, &passed);
    QVERIFY(!passed);
    QVERIFY2(report.contains("FAIL: Działy.ini: Razem=13, but the section menu has 12 rows"), qPrintable(report));
    QVERIFY2(report.contains("B_100.txt: the draw counts only the sets B_1 to B_99"), qPrintable(report));
    QVERIFY(report.contains("content check failed: 2 problem(s)"));
}

void TestContentCheck::holdsADeliveredBankToItsRequirements_data()
{
    QTest::addColumn<int>("minimumQuestions");
    QTest::addColumn<int>("minimumPerTopic");
    QTest::addColumn<bool>("everyQuestionHinted");
    QTest::addColumn<QString>("failure"); // empty: the folder passes

    QTest::newRow("met") << 2 << 1 << false << QString();
    QTest::newRow("too few questions") << 3 << 0 << false << "the bank has 2 questions, fewer than 3";
    QTest::newRow("a topic too small") << 0 << 2 << false << "topic \"Technika\" has 1 questions, fewer than 2";
    QTest::newRow("a question without a hint") << 0 << 0 << true << "question 3: no rule hint in Zasady.ini";
}

void TestContentCheck::holdsADeliveredBankToItsRequirements()
{
    QFETCH(int, minimumQuestions);
    QFETCH(int, minimumPerTopic);
    QFETCH(bool, everyQuestionHinted);
    QFETCH(QString, failure);
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    writeSoundFolder(folder);

    bool passed = false;
    const QString report = run(folder, &passed, {minimumQuestions, minimumPerTopic, everyQuestionHinted});
    QCOMPARE(passed, failure.isEmpty());
    if (!failure.isEmpty())
        QVERIFY2(report.contains("FAIL: " + failure + "\n"), qPrintable(report));
}

void TestContentCheck::failsADrawingThatGivesAnAnswerAway()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    writeSoundFolder(folder);
    m_resources["PYTANIA"] = *Cp1250::Encode(QString::fromUtf8(
        "[1]\nC1=Znaki\nQ=Gdzie ustawiasz trójkąt?\nA1=30-50 m za pojazdem.\nA2=Tuż za pojazdem.\nA3=300 m przed "
        "pojazdem.\nV1=1\nV2=0\nV3=0\nImg=A0001\n\n"
        "[3]\nC1=Technika\nQ=Pytanie?\nA1=a\nA2=b\nA3=c\nV1=1\nV2=1\nV3=0\nImg=A0000\n"));
    const QString pictures = folder + "pictures/";
    QDir().mkpath(pictures + "situations");
    QFile map(pictures + "map.tsv");
    QVERIFY(map.open(QIODevice::WriteOnly));
    map.write("# picture\tdrawing\nA0001\tSIT-99\n");
    map.close();
    PictureSources sources(pictures);

    bool passed = true;
    QString report = run(folder, &passed, {}, &sources);
    QVERIFY(!passed);
    QVERIFY2(report.contains("FAIL: question 1: picture A0001: no drawing SIT-99.svg"), qPrintable(report));

    QFile svg(pictures + "situations/SIT-99.svg");
    QVERIFY(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\"><text>A</text><text>30-50 m</text></svg>");
    svg.close();
    report = run(folder, &passed, {}, &sources);
    QVERIFY(!passed);
    QVERIFY2(report.contains("FAIL: question 1: drawing SIT-99 writes \"30-50 m\", which repeats answer 1\n"),
             qPrintable(report));
    QVERIFY(report.contains("content check failed: 1 problem(s)"));
}

// The basis is read from the program folder, as the learning screen reads it, and judged
// against the question of the bank built into the program.
void TestContentCheck::failsABasisThatGivesAnAnswerAway()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    writeSoundFolder(folder);
    m_resources["PYTANIA"] = *Cp1250::Encode(QString::fromUtf8(
        "[1]\nC1=Znaki\nQ=Znak ostrzega przed:\nA1=skrzyżowaniem.\nA2=niebezpiecznym zakrętem w prawo.\n"
        "A3=zakazem skrętu.\nV1=0\nV2=1\nV3=0\nImg=A0001\n\n"
        "[3]\nC1=Technika\nQ=Jaki jest numer alarmowy?\nA1=112.\nA2=997.\nA3=986.\nV1=1\nV2=0\nV3=0\nImg=A0000\n"));
    writeFile(folder + "Dane/Nauka/Podstawy.ini",
              "[Podstawy]\nPodst1=Rozporządzenie: znak A-1 „niebezpieczny zakręt w prawo”\n"
              "Podst3=Ustawa o systemie powiadamiania ratunkowego – numer 112\n");
    bool passed = true;
    QString report = run(folder, &passed);
    QVERIFY(!passed);
    QVERIFY2(report.contains(QString::fromUtf8("FAIL: question 1: its legal basis \"Rozporządzenie: znak A-1 "
                                               "„niebezpieczny zakręt w prawo”\" repeats answer 2\n")),
             qPrintable(report));
    QVERIFY2(report.contains("FAIL: question 3: its legal basis \"Ustawa o systemie powiadamiania ratunkowego – "
                             "numer 112\" repeats answer 1 (number 112)\n"),
             qPrintable(report));

    writeFile(folder + "Dane/Nauka/Podstawy.ini",
              "[Podstawy]\nPodst1=Rozporządzenie: znak A-1\nPodst3=Ustawa o systemie powiadamiania ratunkowego\n");
    report = run(folder, &passed);
    QVERIFY2(passed, qPrintable(report));
}

void TestContentCheck::failsALetterThatGivesTheAnswerAway_data()
{
    QTest::addColumn<QString>("rightLetters"); // the right letter of each one-answer question
    QTest::addColumn<bool>("givenAway");
    QTest::newRow("always A") << "AAAAAAAAAAAAAA" << true;
    QTest::newRow("mostly C") << "CCCCCCCCABABAB" << true;
    QTest::newRow("mixed") << "ABCABCABCABCAB" << false;
    QTest::newRow("too few to tell") << "AAAAAAAA" << false;
}

void TestContentCheck::failsALetterThatGivesTheAnswerAway()
{
    QFETCH(QString, rightLetters);
    QFETCH(bool, givenAway);
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    writeSoundFolder(folder);
    QString bank;
    for (int i = 0; i < rightLetters.size(); ++i) {
        const QChar right = rightLetters.at(i);
        bank += QStringLiteral("[%1]\nC1=Znaki\nQ=Pytanie?\nA1=a\nA2=b\nA3=c\nV1=%2\nV2=%3\nV3=%4\nImg=A0000\n\n")
                    .arg(i + 1)
                    .arg(int(right == u'A'))
                    .arg(int(right == u'B'))
                    .arg(int(right == u'C'));
    }
    m_resources["PYTANIA"] = *Cp1250::Encode(bank);
    bool passed = false;
    const QString report = run(folder, &passed);
    QCOMPARE(report.contains("the letter gives the answer away"), givenAway);
}

// Data anyone with write rights to a program folder could leave there: each check ends in
// its failure, quickly, reads nothing outside the data folder and nothing but regular files
// within their caps.
void TestContentCheck::hostileDataStaysBounded_data()
{
    QTest::addColumn<QString>("file");    // under the program folder
    QTest::addColumn<QString>("content"); // "@fifo", "@folder", "@sparse N", "@link TARGET" or text
    QTest::addColumn<QString>("reported");
    QTest::newRow("Razem far beyond the section")
        << "Dane/Nauka/Działy.ini"
        << "[B]\nRazem=2147483647\nC1=Wszystkie\nF1=B_wszystkie.txt\n"
        << "FAIL: Działy.ini: Razem: 2147483647, but its section [B] has only 3 entries";
    QTest::newRow("Count far beyond the section") << "Dane/Zasady/Zasady.ini"
                                                  << "[1]\nCount=2147483647\n1=1\n"
                                                  << "FAIL: Zasady.ini: Count: 2147483647, but its section [1] has "
                                                     "only 2 entries";
    QTest::newRow("set file named outside the learning folder")
        << "Dane/Nauka/Działy.ini"
        << "[B]\nRazem=1\nC1=Wszystkie\nF1=../../sekret.txt\n"
        << "Działy.ini: set file name of section 1 is not a file of";
    QTest::newRow("set file named by an absolute path") << "Dane/Nauka/Działy.ini"
                                                        << "[B]\nRazem=1\nC1=Wszystkie\nF1=/etc/passwd\n"
                                                        << "Działy.ini: set file name of section 1 is not a file of";
    QTest::newRow("learning set is a FIFO") << "Dane/Nauka/B_wszystkie.txt"
                                            << "@fifo"
                                            << "B_wszystkie.txt: cannot be read";
    QTest::newRow("exam set is a folder") << "Dane/Egzamin/B_1.txt"
                                          << "@folder"
                                          << "B_1.txt: cannot be read";
    QTest::newRow("exam set above its cap") << "Dane/Egzamin/B_2.txt"
                                            << "@sparse 65537"
                                            << "B_2.txt: cannot be read";
    QTest::newRow("learning set linked to /dev/zero") << "Dane/Nauka/B_wszystkie.txt"
                                                      << "@link /dev/zero"
                                                      << "B_wszystkie.txt: cannot be read";
    QTest::newRow("section list linked to /dev/zero") << "Dane/Nauka/Działy.ini"
                                                      << "@link /dev/zero"
                                                      << "Działy.ini: no learning sections for B";
    QTest::newRow("section list above the INI cap") << "Dane/Nauka/Działy.ini"
                                                    << "@sparse 1048577"
                                                    << "Działy.ini: no learning sections for B";
}

void TestContentCheck::hostileDataStaysBounded()
{
    QFETCH(QString, file);
    QFETCH(QString, content);
    QFETCH(QString, reported);
    QTemporaryDir dir;
    const QString folder = dir.path() + "/Vialto/";
    writeSoundFolder(folder);
    // What must never reach the report: a file beside the program folder.
    writeFile(dir.path() + "/sekret.txt", "TAJNE-HASŁO\n");
    const QString path = folder + file;
    QFile::remove(path);
    if (content == "@fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (content == "@folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (content.startsWith("@sparse ")) {
        QFile sparse(path);
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        QVERIFY(sparse.resize(content.mid(8).toLongLong())); // a hole, no bytes written
    } else if (content.startsWith("@link ")) {
        QVERIFY(QFile::link(content.mid(6), path));
    } else {
        writeFile(path, content);
    }

    bool passed = true;
    const QString report = run(folder, &passed);
    QVERIFY(!passed);
    QVERIFY2(report.contains(reported), qPrintable(report));
    QVERIFY(!report.contains("TAJNE"));
    QVERIFY(!report.contains("root:"));
    // Bounded: one failure for a count, not one per number up to it.
    QVERIFY2(report.count("FAIL:") < 10, qPrintable(report));
}

// Broken files as the program's readers take them: a question has hints for the checker when
// the learning screen enables "Wskazówka" for it, a set is read when the draw reads it.
void TestContentCheck::judgesByTheProgramsReaders_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("hinted");      // "questions with hints"
    QTest::addColumn<QString>("failure"); // empty: the folder passes
    QTest::newRow("hint map: Count missing") << "Dane/Zasady/Zasady.ini"
                                             << "[1]\n1=1\n"
                                             << 0 << QString();
    QTest::newRow("hint map: only an empty entry") << "Dane/Zasady/Zasady.ini"
                                                   << "[1]\nCount=1\n1=\n"
                                                   << 0 << QString();
    QTest::newRow("hint map: an empty entry before a rule") << "Dane/Zasady/Zasady.ini"
                                                            << "[1]\nCount=2\n1=\n2=1\n"
                                                            << 1 << QString();
    QTest::newRow("hint map: Count larger than the entries")
        << "Dane/Zasady/Zasady.ini"
        << "[1]\nCount=3\n1=1\n"
        << 1 << "Zasady.ini: Count: 3, but its section [1] has only 2 entries";
    QTest::newRow("hint map: Count 2147483647")
        << "Dane/Zasady/Zasady.ini"
        << "[1]\nCount=2147483647\n1=1\n"
        << 1 << "Zasady.ini: Count: 2147483647, but its section [1] has only 2 entries";
    QTest::newRow("exam sets: a set beyond a gap")
        << "Dane/Egzamin/B_4.txt"
        << "1\n3\n"
        << 1 << "B_4.txt: never drawn: the draw reads only B_1.txt to B_3.txt";
    QTest::newRow("exam sets: a set in small letters")
        << "Dane/Egzamin/b_3.txt"
        << "1\n3\n"
        << 1 << "b_3.txt: never drawn: the draw reads only B_1.txt to B_2.txt";
    QTest::newRow("sections: a set file of another folder")
        << "Dane/Nauka/Działy.ini"
        << "[B]\nRazem=1\nC1=Wszystkie\nF1=../Egzamin/B_1.txt\n"
        << 1 << "Działy.ini: set file name of section 1 is not a file of";
    QTest::newRow("sections: a section without its file") << "Dane/Nauka/Działy.ini"
                                                          << "[B]\nRazem=1\nC1=Wszystkie\n"
                                                          << 1 << "Działy.ini: section 1 lacks its caption or file";
    QTest::newRow("legal bases: an empty basis") << "Dane/Nauka/Podstawy.ini"
                                                 << "[Podstawy]\nPodst1=\nPodst3=Art. 19 ustawy\n"
                                                 << 1 << "question 1: no legal basis in Podstawy.ini";
}

void TestContentCheck::judgesByTheProgramsReaders()
{
    QFETCH(QString, file);
    QFETCH(QString, content);
    QFETCH(int, hinted);
    QFETCH(QString, failure);
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    writeSoundFolder(folder);
    writeFile(folder + file, content);
    bool passed = false;
    const QString report = run(folder, &passed);
    QVERIFY2(report.contains(QStringLiteral("questions with hints: %1\n").arg(hinted)), qPrintable(report));
    QVERIFY2(passed == failure.isEmpty(), qPrintable(report));
    if (!failure.isEmpty()) {
        QVERIFY2(report.contains("FAIL: "), qPrintable(report));
        QVERIFY2(report.contains(failure), qPrintable(report));
    }
}

QTEST_GUILESS_MAIN(TestContentCheck)
#include "tst_contentchecker.moc"
