#include "Clock.h"
#include "Cp1250.h"
#include "ExamSets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

namespace {

// A program folder with Dane/Egzamin/ holding the given entries; names ending in '/'
// are folders.
struct ProgramFolder
{
    QTemporaryDir dir;

    explicit ProgramFolder(const QStringList &entries)
    {
        QDir().mkpath(path() + "Dane/Egzamin");
        for (const QString &entry : entries) {
            if (entry.endsWith('/')) {
                QDir().mkpath(path() + "Dane/Egzamin/" + entry);
            } else {
                QFile file(path() + "Dane/Egzamin/" + entry);
                file.open(QIODevice::WriteOnly);
                file.write("1\r\n");
            }
        }
    }
    QString path() const { return dir.path() + '/'; }
    void writeInfo(const QString &text) const
    {
        QFile file(path() + "Dane/Egzamin/Info.ini");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(*Cp1250::Encode(text));
    }
};

} // namespace

class TestExamSets : public QObject
{
    Q_OBJECT

private slots:
    void readsSettings_data();
    void readsSettings();
    void countsSetFiles_data();
    void countsSetFiles();
    void namesTheSetsNoDrawReads_data();
    void namesTheSetsNoDrawReads();
    void drawNamesTheSetFile();
    void drawIsUniformOverCountedSets();
    void systemSourceReachesEverySet();
};

void TestExamSets::readsSettings_data()
{
    QTest::addColumn<QString>("info"); // empty: no file at all
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("questions");
    QTest::newRow("no file") << QString() << "B" << 1500 << 18;
    QTest::newRow("plain") << "[B]\r\nCzas=30\r\nPytań=20\r\n"
                           << "B" << 1800 << 20;
    QTest::newRow("hexadecimal time") << "[B]\nCzas=0x1E\nPytań=18"
                                      << "B" << 1800 << 18;
    QTest::newRow("key in capitals") << "[B]\nCZAS=10\nPYTAŃ=12"
                                     << "B" << 600 << 12;
    QTest::newRow("key in small letters") << "[b]\nczas=10\npytań=12"
                                          << "B" << 600 << 12;
    QTest::newRow("not numbers") << "[B]\nCzas=dużo\nPytań="
                                 << "B" << 1500 << 18;
    QTest::newRow("other section only") << "[A]\nCzas=10\nPytań=12"
                                        << "B" << 1500 << 18;
    QTest::newRow("time beyond the range of seconds") << "[B]\nCzas=99999999\nPytań=-3"
                                                      << "B" << std::numeric_limits<int>::max() << -3;
    QTest::newRow("negative time beyond the range") << "[B]\nCzas=-99999999"
                                                    << "B" << std::numeric_limits<int>::min() << 18;
    QTest::newRow("section of B+A") << "[B]\nCzas=10\n[B_A]\nCzas=40\nPytań=30"
                                    << "B_A" << 2400 << 30;
}

void TestExamSets::readsSettings()
{
    QFETCH(QString, info);
    QFETCH(QString, code);
    QFETCH(int, seconds);
    QFETCH(int, questions);
    const ProgramFolder folder({});
    if (!info.isNull())
        folder.writeInfo(info);
    const TExamSettings settings = CzytajUstawienia(folder.path(), code);
    QCOMPARE(settings.TimeLimitSeconds, seconds);
    QCOMPARE(settings.QuestionCount, questions);
}

void TestExamSets::countsSetFiles_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("count");
    QTest::newRow("three sets") << QStringList{"B_1.txt", "B_2.txt", "B_3.txt"} << "B" << 3;
    QTest::newRow("three digits not counted") << QStringList{"B_1.txt", "B_100.txt"} << "B" << 1;
    QTest::newRow("small letter found by mask, not counted") << QStringList{"B_1.txt", "b_4.txt"} << "B" << 1;
    QTest::newRow("leading zero counted") << QStringList{"B_1.txt", "B_05.txt"} << "B" << 2;
    QTest::newRow("gap") << QStringList{"B_1.txt", "B_2.txt", "B_4.txt"} << "B" << 3;
    QTest::newRow("none") << QStringList{"Info.ini"} << "B" << 0;
    QTest::newRow("folder counted") << QStringList{"B_1.txt", "B_2.txt/"} << "B" << 2;
    QTest::newRow("hidden-looking name of another code") << QStringList{"B_1.txt", "A_1.txt"} << "B" << 1;
    QTest::newRow("B+A sets") << QStringList{"B_A_1.txt", "B_A_2.txt", "B_1.txt"} << "B_A" << 2;
    QTest::newRow("other extension") << QStringList{"B_1.txt", "B_2.txt.bak", "B_3.TXT"} << "B" << 1;
}

void TestExamSets::countsSetFiles()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, code);
    QFETCH(int, count);
    const ProgramFolder folder(entries);
    QCOMPARE(CountSetFiles(folder.path(), code), count);
}

void TestExamSets::namesTheSetsNoDrawReads_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("neverDrawn");
    QTest::addColumn<QList<qint64>>("numbers");
    QTest::newRow("every set drawn") << QStringList{"B_1.txt", "B_2.txt", "Info.ini"} << QStringList{}
                                     << QList<qint64>{};
    QTest::newRow("three digits") << QStringList{"B_1.txt", "B_100.txt"} << QStringList{"B_100.txt"}
                                  << QList<qint64>{100};
    QTest::newRow("a number too long for any integer")
        << QStringList{"B_1.txt", "B_99999999999999999999999.txt"} << QStringList{"B_99999999999999999999999.txt"}
        << QList<qint64>{100};
    QTest::newRow("beyond a gap") << QStringList{"B_1.txt", "B_2.txt", "B_4.txt"} << QStringList{"B_4.txt"}
                                  << QList<qint64>{4};
    QTest::newRow("a leading zero") << QStringList{"B_1.txt", "B_02.txt"} << QStringList{"B_02.txt"}
                                    << QList<qint64>{2};
    QTest::newRow("small letters") << QStringList{"B_1.txt", "b_2.txt"} << QStringList{"b_2.txt"} << QList<qint64>{2};
    QTest::newRow("set 0") << QStringList{"B_0.txt", "B_1.txt"} << QStringList{"B_0.txt"} << QList<qint64>{0};
}

void TestExamSets::namesTheSetsNoDrawReads()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, neverDrawn);
    QFETCH(QList<qint64>, numbers);
    const ProgramFolder folder(entries);
    const ExamSets sets(folder.path(), QStringLiteral("B"));
    QStringList names;
    QList<qint64> found;
    for (const ExamSets::NumberedFile &file : sets.NeverDrawn()) {
        names << file.name;
        found << file.number;
    }
    QCOMPARE(names, neverDrawn);
    QCOMPARE(found, numbers);
}

void TestExamSets::drawNamesTheSetFile()
{
    // B_05.txt is counted, but set 2 is named B_2.txt; with no sets, set 1 is named.
    const ProgramFolder folder({"B_1.txt", "B_05.txt"});
    QSet<QString> names;
    const std::unique_ptr<RandomSource> random = RandomSource::Seeded(7);
    for (int i = 0; i < 50; ++i) {
        const TDrawnSet set = LosujZestaw(folder.path(), "B", *random);
        QVERIFY(set.SetNumber == 1 || set.SetNumber == 2);
        QCOMPARE(set.FileName, QString("B_%1.txt").arg(set.SetNumber));
        names.insert(set.FileName);
    }
    QCOMPARE(names, (QSet<QString>{"B_1.txt", "B_2.txt"}));

    const ProgramFolder empty({});
    const TDrawnSet none = LosujZestaw(empty.path(), "B", *random);
    QCOMPARE(none.SetNumber, 1);
    QCOMPARE(none.FileName, QStringLiteral("B_1.txt"));
}

void TestExamSets::drawIsUniformOverCountedSets()
{
    const ProgramFolder folder({"B_1.txt", "B_2.txt", "B_4.txt"});
    const int draws = 6000;
    QMap<int, int> counts;
    const std::unique_ptr<RandomSource> random = RandomSource::Seeded(1000);
    for (int i = 0; i < draws; ++i)
        ++counts[LosujZestaw(folder.path(), "B", *random).SetNumber];
    // B_4.txt is never drawn; set 3 (whose file is missing) is.
    QCOMPARE(counts.keys(), (QList<int>{1, 2, 3}));
    // Chi-square with 2 degrees of freedom; 13.8 is the 0.1% critical value.
    double chi2 = 0;
    for (const int observed : counts) {
        const double expected = draws / 3.0;
        chi2 += (observed - expected) * (observed - expected) / expected;
    }
    QVERIFY2(chi2 < 13.8, qPrintable(QString::number(chi2)));
}

void TestExamSets::systemSourceReachesEverySet()
{
    // The program's own source, seeded from the clock once, draws every counted set.
    const ProgramFolder folder({"B_1.txt", "B_2.txt", "B_3.txt"});
    QSet<int> seen;
    for (int i = 0; i < 200 && seen.size() < 3; ++i)
        seen.insert(LosujZestaw(folder.path(), "B", RandomSource::System()).SetNumber);
    QCOMPARE(seen.size(), 3);
}

QTEST_APPLESS_MAIN(TestExamSets)
#include "tst_examsets.moc"
