// The legal bases as the learning screen, the content checker and the review sheet read them.
#include "Cp1250.h"
#include "LegalBases.h"

#include <QTemporaryDir>
#include <QTest>

class TestLegalBases : public QObject
{
    Q_OBJECT

private slots:
    void basisOfAQuestion_data();
    void basisOfAQuestion();
    void missingFileHasNoBases();
};

void TestLegalBases::basisOfAQuestion_data()
{
    QTest::addColumn<QString>("bases");
    QTest::addColumn<QString>("basis"); // of question 7; empty: it has none
    QTest::newRow("its line") << "[Podstawy]\nPodst7=Ustawa: art. 25 ust. 1\nPodst8=Inna\n"
                              << "Ustawa: art. 25 ust. 1";
    QTest::newRow("key without letter case") << "[podstawy]\nPODST7=Ustawa: art. 17\n"
                                             << "Ustawa: art. 17";
    QTest::newRow("trimmed") << "[Podstawy]\nPodst7 =   Ustawa: art. 17   \n"
                             << "Ustawa: art. 17";
    QTest::newRow("an empty line is none") << "[Podstawy]\nPodst7=\n" << QString();
    QTest::newRow("another question's line only") << "[Podstawy]\nPodst70=Ustawa: art. 70\n" << QString();
    QTest::newRow("another section") << "[Zasady]\nPodst7=Ustawa\n" << QString();
    QTest::newRow("a number with a leading zero is another key") << "[Podstawy]\nPodst07=Ustawa\n" << QString();
    QTest::newRow("the last of repeated lines") << "[Podstawy]\nPodst7=Pierwsza\nPodst7=Druga\n"
                                                << "Druga";
}

void TestLegalBases::basisOfAQuestion()
{
    QFETCH(QString, bases);
    QFETCH(QString, basis);
    const LegalBases read = LegalBases::Read(IniDocument::FromBytes(Cp1250::EncodeLossy(bases)));
    QCOMPARE(read.Of(QStringLiteral("7")), basis);
    QCOMPARE(read.Has(QStringLiteral("7")), !basis.isEmpty());
}

void TestLegalBases::missingFileHasNoBases()
{
    QTemporaryDir dir;
    QVERIFY(!LegalBases::ReadFile(dir.filePath(QStringLiteral("Podstawy.ini"))).Has(QStringLiteral("1")));
}

QTEST_APPLESS_MAIN(TestLegalBases)
#include "tst_legalbases.moc"
