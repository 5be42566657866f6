#include "BasisText.h"
#include "QuestionBank.h"

#include <QTest>

class TestBasisText : public QObject
{
    Q_OBJECT

private slots:
    void findsBasesThatRepeatAnAnswer_data();
    void findsBasesThatRepeatAnAnswer();
};

void TestBasisText::findsBasesThatRepeatAnAnswer_data()
{
    QTest::addColumn<QString>("basis");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("revealed"); // empty: the basis gives nothing away

    const QStringList curve{"niebezpiecznym zakrętem w prawo.", "skrzyżowaniem z drogą podporządkowaną.",
                            "koniecznością skrętu w prawo."};
    const QString warns = "Znak przedstawiony na rysunku ostrzega przed:";
    QTest::newRow("a sign's name in another form of the answer's words")
        << "Rozporządzenie: znak A-1 „niebezpieczny zakręt w prawo”" << warns << curve << "answer 1";
    QTest::newRow("the sign's code alone") << "Rozporządzenie: znak A-1" << warns << curve << QString();
    QTest::newRow("a description in brackets")
        << "Rozporządzenie: § 108 ust. 3 (postawa przodem lub tyłem)"
        << "Policjant stoi jak na rysunku. To:"
        << QStringList{"zakaz wjazdu za niego (postawa przodem).", "zezwolenie na jazdę.", "nakaz skrętu."}
        << "answer 1";
    QTest::newRow("the one word of a one-word answer")
        << "Rozporządzenie: znak D-18 „parking”"
        << "Znak oznacza:" << QStringList{"parking.", "postój taksówek.", "zakaz postoju."} << "answer 1";
    QTest::newRow("a number the basis writes out") << "Ustawa o systemie powiadamiania ratunkowego – numer alarmowy 112"
                                                   << "Jaki jest ogólnoeuropejski numer alarmowy?"
                                                   << QStringList{"112.", "911.", "991."} << "answer 1 (number 112)";
    QTest::newRow("a wrong answer's words mislead as much")
        << "Ustawa: art. 26 ust. 1 (ustąpić pierwszeństwa pieszemu)"
        << "Przed przejściem:"
        << QStringList{"zwalniasz.", "musisz ustąpić pierwszeństwa pieszemu na przejściu.", "trąbisz."} << "answer 2";
    QTest::newRow("units cited equal the answer's numbers")
        << "Ustawa: art. 20 ust. 1 i 50, § 3 ust. 2"
        << "Jaka jest dopuszczalna prędkość?" << QStringList{"20 km/h.", "50 km/h.", "3 km/h."} << QString();
    QTest::newRow("an act's title is cited, not repeated")
        << "Art. 4 ustawy o Państwowym Ratownictwie Medycznym"
        << "Kto ma obowiązek udzielić pierwszej pomocy?"
        << QStringList{"każdy świadek.", "wyłącznie ratownik medyczny.", "tylko lekarz."} << QString();
    QTest::newRow("what the question states itself")
        << "Ustawa: art. 45 ust. 1 (jazda w stanie nietrzeźwości)"
        << "Czy jazda w stanie nietrzeźwości jest przestępstwem?"
        << QStringList{"Tak, jazda w stanie nietrzeźwości.", "Nie.", "Tylko nocą."} << QString();
    QTest::newRow("one shared word of a longer answer is no repeat")
        << "Ustawa: art. 19 ust. 1 (prędkość)"
        << "Jak jedziesz?" << QStringList{"z prędkością bezpieczną.", "szybko.", "wolno i ostrożnie."} << QString();
}

void TestBasisText::findsBasesThatRepeatAnAnswer()
{
    QFETCH(QString, basis);
    QFETCH(QString, question);
    QFETCH(QStringList, answers);
    QFETCH(QString, revealed);
    TQuestion q;
    q.Q = question;
    q.A1 = answers.at(0);
    q.A2 = answers.at(1);
    q.A3 = answers.at(2);
    QCOMPARE(BasisText::Revealed(basis, q).value_or(QString()), revealed);
}

QTEST_GUILESS_MAIN(TestBasisText)
#include "tst_basistext.moc"
