// The catalogue read from its workbook: the published versions' layouts and quirks, the rows
// it leaves out and why, and the translations it carries.
#include "CatalogueError.h"
#include "CatalogueFixture.h"
#include "CatalogueReader.h"

#include <QTemporaryDir>
#include <QTest>

using namespace CatalogueFixture;

class TestCatalogueReader : public QObject
{
    Q_OBJECT

private slots:
    void versions_data();
    void versions();
    void rowsLeftOut_data();
    void rowsLeftOut();
    void translations();

private:
    CatalogueContent Read(const QJsonObject &description, const QString &category = "B");
    QTemporaryDir m_dir;
    int m_made = 0;
};

namespace {

// The kept questions as one line each: number, kind, answer, points, categories, text.
QString Summary(const CatalogueContent &content)
{
    QStringList lines;
    for (const CatalogueQuestion &q : content.questions)
        lines << QString("%1 %2 %3 %4p %5 %6")
                     .arg(q.number)
                     .arg(q.kind == CatalogueQuestion::Kind::Basic ? "basic" : "specialist")
                     .arg(q.answer)
                     .arg(q.points)
                     .arg(q.categories.join(','))
                     .arg(q.text);
    return lines.join("; ");
}

} // namespace

CatalogueContent TestCatalogueReader::Read(const QJsonObject &description, const QString &category)
{
    const QString path = m_dir.filePath(QString("katalog%1.xlsx").arg(++m_made));
    QString why;
    if (!Make(description, path, &why))
        qFatal("%s", qPrintable(why));
    return CatalogueReader::Read(path, category);
}

void TestCatalogueReader::versions_data()
{
    QTest::addColumn<QJsonObject>("workbook");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("headerRow");
    QTest::addColumn<int>("outside");

    QTest::newRow("current layout") << OneSheet({Header(), Basic(1, "Czy wolno?", "T", {}, 3, "A,B,C"),
                                                 Specialist(2, "Jak?", "B", {}, 1, "B"),
                                                 Basic(3, "Czy trzeba?", "N", {}, 2, "B,C")})
                                    << "1 basic T 3p A,B,C Czy wolno?; 2 specialist B 1p B Jak?; "
                                       "3 basic N 2p B,C Czy trzeba?"
                                    << 1 << 0;

    // Header under a title, names spaced and cased differently, columns in another order and
    // ones the program does not use, a trailing row of blanks.
    QTest::newRow("header quirks") << OneSheet(
        {QJsonArray{"Katalog pytań"}, QJsonArray{},
         QJsonArray{"Uwagi", " KATEGORIE ", "Poprawna odpowiedź", "media", "  Numer   pytania ", "pytanie",
                    "odpowiedź a", "Odpowiedź B", "ODPOWIEDŹ C", "Zakres Struktury", "Źródło pytania",
                    "Liczba punktów:"},
         QJsonArray{"x", "B", "T", QJsonValue::Null, 7, "Czy?", QJsonValue::Null, QJsonValue::Null, QJsonValue::Null,
                    "PODSTAWOWY", "art. 1", 1},
         QJsonArray{QJsonValue::Null, "A,B", "C", QJsonValue::Null, 8, "Co?", "a", "b", "c", "SPECJALISTYCZNY",
                    QJsonValue::Null, 3},
         QJsonArray{" ", "", QJsonValue::Null, " "}})
                                   << "7 basic T 1p B Czy?; 8 specialist C 3p A,B Co?" << 3 << 0;

    QJsonArray noPoints;
    for (const QJsonValue &name : Header())
        if (name != "Liczba punktów")
            noPoints.append(name);
    QJsonArray basicRow = Basic(5, "Bez punktów");
    basicRow.removeAt(9);
    QJsonArray specialistRow = Specialist(6, "Też bez", "C");
    specialistRow.removeAt(9);
    QTest::newRow("no points column") << OneSheet({noPoints, basicRow, specialistRow})
                                      << "5 basic T 0p B Bez punktów; 6 specialist C 0p B Też bez" << 1 << 0;

    QTest::newRow("answers spelt out, scope misspelt")
        << OneSheet({Header(), Basic(1, "Tak?", "Tak"), Basic(2, "Nie?", " nie "),
                     With(Specialist(3, "Literówka", "b"), 8, "Specajlistyczny"),
                     With(Basic(4, "Małe litery", "t"), 8, "podstawowy")})
        << "1 basic T 3p B Tak?; 2 basic N 3p B Nie?; 3 specialist B 2p B Literówka; 4 basic T 3p B Małe litery" << 1
        << 0;

    QTest::newRow("category lists") << OneSheet({Header(), Basic(1, "a", "T", {}, 3, "A,B,C"),
                                                 Basic(2, "b", "T", {}, 3, "B, C"), Basic(3, "c", "T", {}, 3, " b "),
                                                 Basic(4, "d", "T", {}, 3, "C,D"), Basic(5, "e", "T", {}, 3, "PT"),
                                                 Basic(6, "f", "T", {}, 3, "BE,C")})
                                    << "1 basic T 3p A,B,C a; 2 basic T 3p B,C b; 3 basic T 3p B c" << 1 << 3;

    QTest::newRow("numbers as text and as decimals")
        << OneSheet({Header(), With(Basic(41, "Tekst"), 1, " 41 "), With(Basic(42, "Ułamek"), 1, 42.0),
                     With(Basic(43, "Punkty tekstem"), 9, "2")})
        << "41 basic T 3p B Tekst; 42 basic T 3p B Ułamek; 43 basic T 2p B Punkty tekstem" << 1 << 0;

    QJsonObject inlineStrings = OneSheet({Header(), Basic(1, "Zapisane w komórce"), Specialist(2, "Też", "C")});
    inlineStrings["inline"] = true;
    QTest::newRow("inline strings") << inlineStrings << "1 basic T 3p B Zapisane w komórce; 2 specialist C 2p B Też"
                                    << 1 << 0;

    // Formulas are never evaluated: the stored value is what counts.
    QJsonObject formulas = OneSheet({Header(), Basic(1, "zastąpione")});
    formulas["cells"] = QJsonArray{
        QJsonObject{{"ref", "B2"}, {"xml", "<c r=\"B2\"><f>40+1</f><v>41</v></c>"}},
        QJsonObject{{"ref", "C2"}, {"xml", "<c r=\"C2\" t=\"str\"><f>CONCAT(\"a\",\"b\")</f><v>Zapisana</v></c>"}}};
    QTest::newRow("formula cells") << formulas << "41 basic T 3p B Zapisana" << 1 << 0;

    QTest::newRow("catalogue on the second sheet")
        << QJsonObject{{"sheets",
                        QJsonArray{QJsonObject{{"title", "Opis"}, {"rows", QJsonArray{QJsonArray{"Katalog", "2024"}}}},
                                   QJsonObject{{"title", "Pytania"}, {"rows", QJsonArray{Header(), Basic(9, "Tu")}}}}}}
        << "9 basic T 3p B Tu" << 1 << 0;
}

void TestCatalogueReader::versions()
{
    QFETCH(QJsonObject, workbook);
    QFETCH(QString, kept);
    QFETCH(int, headerRow);
    QFETCH(int, outside);
    const CatalogueContent content = Read(workbook);
    QCOMPARE(Summary(content), kept);
    QCOMPARE(content.headerRow, headerRow);
    QCOMPARE(content.outsideCategory, outside);
    QVERIFY2(content.problems.empty(), content.problems.empty() ? "" : qPrintable(content.problems.front().reason));
    QCOMPARE(content.rowsRead, int(content.questions.size()) + outside);
}

void TestCatalogueReader::rowsLeftOut_data()
{
    QTest::addColumn<QJsonArray>("row");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("reason");

    const QJsonArray basic = Basic(5, "Czy?");
    const QJsonArray specialist = Specialist(5, "Co?");
    QTest::newRow("no number") << With(basic, 1, QJsonValue::Null) << "wiersz 3"
                               << "brak numeru pytania";
    QTest::newRow("number not a number") << With(basic, 1, "12a") << "wiersz 3"
                                         << "numer pytania „12a” nie jest liczbą dodatnią";
    QTest::newRow("number below one") << With(basic, 1, -5) << "wiersz 3"
                                      << "numer pytania „-5” nie jest liczbą dodatnią";
    QTest::newRow("unknown scope") << With(basic, 8, "ŚREDNI") << "5"
                                   << "nieznany zakres struktury „ŚREDNI”";
    QTest::newRow("no text") << With(basic, 2, QJsonValue::Null) << "5"
                             << "brak treści pytania";
    QTest::newRow("specialist without C") << With(specialist, 5, QJsonValue::Null) << "5"
                                          << "brak odpowiedzi A, B lub C";
    QTest::newRow("T for a specialist") << With(specialist, 6, "T") << "5"
                                        << "poprawna odpowiedź „T” nie pasuje do pytania specjalistycznego (A, B, C)";
    QTest::newRow("A for a basic") << With(basic, 6, "A") << "5"
                                   << "poprawna odpowiedź „A” nie pasuje do pytania podstawowego (T, N)";
    QTest::newRow("no right answer") << With(basic, 6, QJsonValue::Null) << "5"
                                     << "poprawna odpowiedź „” nie pasuje do pytania podstawowego (T, N)";
    QTest::newRow("four points") << With(basic, 9, 4) << "5"
                                 << "liczba punktów „4” nie jest 1, 2 ani 3";
    QTest::newRow("no categories") << With(basic, 10, " , ") << "5"
                                   << "brak kategorii";
    QTest::newRow("number again") << Basic(1, "Drugi raz") << "1"
                                  << "powtórzony numer (pierwszy w wierszu 2)";
}

void TestCatalogueReader::rowsLeftOut()
{
    QFETCH(QJsonArray, row);
    QFETCH(QString, where);
    QFETCH(QString, reason);
    const CatalogueContent content = Read(OneSheet({Header(), Basic(1, "Dobre"), row, Basic(2, "Też dobre")}));
    QCOMPARE(Summary(content), QString("1 basic T 3p B Dobre; 2 basic T 3p B Też dobre"));
    QCOMPARE(content.problems.size(), size_t(1));
    QCOMPARE(content.problems.front().Where(), where);
    QCOMPARE(content.problems.front().reason, reason);
    QCOMPARE(content.problems.front().row, 3);
    QCOMPARE(content.duplicates, reason.startsWith("powtórzony") ? 1 : 0);
}

void TestCatalogueReader::translations()
{
    QJsonArray header = Header();
    for (const char *name : {"Pytanie ENG", "Odpowiedź A ENG", "Odpowiedź B ENG", "Odpowiedź C ENG", "Pytanie DE",
                             "Pytanie (UA)", "Odpowiedź A (UA)", "Odpowiedź B (UA)", "Odpowiedź C (UA)"})
        header.append(name);
    QJsonArray basic = Basic(1, "Czy wolno?");
    for (const char *value : {"May you?", "", "", "", "Darf man?", "Чи можна?", "", "", ""})
        basic.append(value);
    QJsonArray specialist = Specialist(2, "Ile?", "B");
    for (const char *value : {"How many?", "one", "two", "three", "", "Скільки?", "один", "два", "три"})
        specialist.append(value);

    const CatalogueContent content = Read(OneSheet({header, basic, specialist}));
    QCOMPARE(content.languages, QStringList({"de", "en", "uk"}));
    QCOMPARE(content.questions.size(), size_t(2));
    const auto &first = content.questions.at(0).translations;
    QCOMPARE(first.size(), size_t(3));
    QCOMPARE(first.at("en").text, QString("May you?"));
    QCOMPARE(first.at("de").text, QString("Darf man?"));
    QCOMPARE(first.at("uk").text, QString("Чи можна?"));
    QVERIFY(first.at("en").a.isEmpty());
    const auto &second = content.questions.at(1).translations;
    QCOMPARE(second.count("de"), size_t(0)); // no German text: the question falls back to Polish
    QCOMPARE(second.at("en"), (CatalogueQuestion::Translation{"How many?", "one", "two", "three"}));
    QCOMPARE(second.at("uk"), (CatalogueQuestion::Translation{"Скільки?", "один", "два", "три"}));
}

QTEST_GUILESS_MAIN(TestCatalogueReader)
#include "tst_reader.moc"
