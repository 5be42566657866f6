// The end of an exam on the exam screen with the delivered database: the set last taken, the
// verdicts, the sounds, the result sheet with the learner's data, printing with no screen
// current, storing under an organised exam or the export with its fall-backs, and the final
// message. The decisions themselves are tested without a window in tst_examend.cpp.
#include "ExamFixture.h"

#include "FlatButton.h"

#include <ExamEnd.h>

#include <QRegularExpression>

using namespace ExamTest;

namespace {

QStringList Files(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.weo")}, QDir::Files);
}

// The sheet without the layout attributes of the template's cells, so that tests read the
// cells' classes and contents.
QString Plain(QString sheet)
{
    static const QRegularExpression layout(QStringLiteral(" (width|align|valign)=\"[^\"]*\""));
    return sheet.remove(layout);
}

// The one exported sheet of the folder, decoded.
QString ExportedSheet(const QString &folder)
{
    const QStringList files = Files(folder);
    if (files.size() != 1)
        return {};
    return Cp1250::Decode(ReadFile(QDir(folder).filePath(files.first())));
}

// A row of character boxes as the sheet holds it once filled.
QString Boxes(const QStringList &cells)
{
    QString row;
    for (const QString &cell : cells)
        row += QStringLiteral("<td class=\"box\">") + cell + QStringLiteral("</td>");
    return row;
}

// The count, then the verdict and the pass rule on a line of their own.
QString FinalMessage(int wrong)
{
    return QStringLiteral("Egzamin został zakończony. Liczba odpowiedzi błędnych: %1.\nWynik: %2. Egzamin zdaje się "
                          "przy najwyżej 2 błędnych odpowiedziach.")
        .arg(wrong)
        .arg(wrong <= 2 ? QStringLiteral("pozytywny") : QStringLiteral("negatywny"));
}

const QString Floppy = QStringLiteral("Włóż czystą dyskietkę do napędu A. Następnie naciśnij przycisk OK.");

Options WithDatabase()
{
    Options options;
    options.withDatabase = true;
    return options;
}

} // namespace

class TestExamFinish : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void verdicts_data();
    void verdicts();
    void learnersDataInTheSheet();
    void exportedFileNameAndBytes();
    void organisedExamStoresTheResult();
    void resultTheDatabaseRefusesIsExported();
    void printing_data();
    void printing();
    void twoExamsLeaveOneSetRow();
    void exportFallbacks_data();
    void exportFallbacks();
    void withoutTemplateAPlainSheet();
};

void TestExamFinish::init()
{
    MessageWindowAnswers().Reset();
}

void TestExamFinish::verdicts_data()
{
    QTest::addColumn<QList<int>>("wrongQuestions");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<int>("wrong");
    QTest::newRow("2 wrong of 18: passed") << QList<int>{3, 9} << true << "dobrze.wav" << 2;
    QTest::newRow("3 wrong: failed") << QList<int>{1, 2, 18} << true << "zle.wav" << 3;
    QTest::newRow("ended at once: all wrong") << QList<int>{} << false << "zle.wav" << 18;
    QTest::newRow("no wrong answer") << QList<int>{} << true << "dobrze.wav" << 0;
}

void TestExamFinish::verdicts()
{
    QFETCH(QList<int>, wrongQuestions);
    QFETCH(bool, answered);
    QFETCH(QString, sound);
    QFETCH(int, wrong);
    Fixture fixture(WithDatabase());
    TEgzaminForm *exam = fixture.StartExam();
    if (answered)
        Fixture::AnswerAll(*exam, wrongQuestions);
    Fixture::EndWithYes(*exam, 2);

    QCOMPARE(fixture.sound.played, QStringList{fixture.folder + QStringLiteral("Dane/") + sound});
    QCOMPARE(fixture.Messages(),
             (QStringList{QStringLiteral("Czy na pewno chcesz zakończyć egzamin?"), Floppy, FinalMessage(wrong)}));
    QCOMPARE(MessageWindowAnswers().ShownWindows().last().caption, QStringLiteral("Egzamin"));
    QCOMPARE(MessageWindowAnswers().ShownWindows().last().buttons, QStringList{QStringLiteral("OK")});

    const QString sheet = Plain(ExportedSheet(fixture.folder + QStringLiteral("dyskietka")));
    QVERIFY(!sheet.isEmpty());
    QVERIFY(sheet.contains(QStringLiteral("<td class=\"rv\">%1</td>").arg(wrong)));
    const bool passed = wrong <= 2;
    QCOMPARE(sheet.contains(QStringLiteral("<td class=\"rv\">B</td></tr>\r\n<tr><td class=\"rl\">Wynik negatywny")),
             passed);
    QCOMPARE(sheet.contains(QStringLiteral("<!-- WNP -->")), !passed);
    QCOMPARE(sheet.contains(QStringLiteral("<!-- WNN -->")), passed);
    for (int n = 1; n <= 18; ++n) {
        const bool right = answered && !wrongQuestions.contains(n);
        QVERIFY2(sheet.contains(QStringLiteral("<!-- B_%1 -->&nbsp;").arg(n)) == false, qPrintable(QString::number(n)));
        QVERIFY(sheet.contains(Number(n) + (right ? QStringLiteral(" (+)") : QStringLiteral(" (&mdash;)"))));
    }
    // The set last taken, written in every case.
    QCOMPARE(fixture.Scalar(QStringLiteral("SELECT zestaw FROM egzamin WHERE user_id = 1 AND kategoria = 2")).toInt(),
             1);
}

void TestExamFinish::learnersDataInTheSheet()
{
    Fixture fixture(WithDatabase());
    QVERIFY(fixture.Exec(
        QStringLiteral("UPDATE uzytkownicy SET nazwisko = ?, imie = ?, pesel = ?, rejestr = ? WHERE id = 1"),
        {QStringLiteral("Nowak"), QStringLiteral("A<&>\"ñ"), QStringLiteral("02270814563"),
         QStringLiteral("0471260")}));
    TEgzaminForm *exam = fixture.StartExam();
    Fixture::EndWithYes(*exam, 2);
    const QString sheet = Plain(ExportedSheet(fixture.folder + QStringLiteral("dyskietka")));
    QVERIFY(!sheet.isEmpty());

    // A surname of 5 letters fills N1 to N5; N6 to N21 keep their markers and show empty.
    QVERIFY(sheet.contains(Boxes({"N", "o", "w", "a", "k", "<!-- N6 -->&nbsp;"})));
    QVERIFY(sheet.contains(QStringLiteral("<!-- N21 -->&nbsp;")));
    // The date of the exam, hyphens included.
    QVERIFY(sheet.contains(Boxes({"2", "0", "0", "7", "-", "0", "3", "-", "0", "5"})));
    QVERIFY(sheet.contains(Boxes({"0", "2", "2", "7", "0", "8", "1", "4", "5", "6", "3"})));
    // A register number longer than its 6 boxes is cut.
    QVERIFY(sheet.contains(Boxes({"0", "4", "7", "1", "2", "6"}) + QStringLiteral("</tr>")));
    // HTML text: one box each, entities, and a character Windows-1250 lacks as a reference.
    QVERIFY(sheet.contains(Boxes({"A", "&lt;", "&amp;", "&gt;", "&quot;", "&#241;", "<!-- I7 -->&nbsp;"})));
    QVERIFY(sheet.contains(Boxes({"B", "<!-- K2 -->&nbsp;"})));
}

void TestExamFinish::exportedFileNameAndBytes()
{
    Fixture fixture(WithDatabase());
    TEgzaminForm *exam = fixture.StartExam();
    fixture.clock.Advance(65 * 1000);
    Fixture::EndWithYes(*exam, 2);
    const QStringList files = Files(fixture.folder + QStringLiteral("dyskietka"));
    QCOMPARE(files.size(), 1);
    const QRegularExpression name(QStringLiteral("^1_05032007141635_([0-9]{1,2})\\.weo$"));
    const QRegularExpressionMatch match = name.match(files.first());
    QVERIFY2(match.hasMatch(), qPrintable(files.first()));
    QVERIFY(match.captured(1).toInt() <= 98);

    const QByteArray bytes = ReadFile(fixture.folder + QStringLiteral("dyskietka/") + files.first());
    QVERIFY(bytes.endsWith("</html>\r\n"));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
    QVERIFY(bytes.contains("Imi\xea:</td>")); // Windows-1250 "ę"
    QVERIFY(!bytes.contains("\xc4\x99"));     // not UTF-8
    // Written whole: nothing but the sheet is left in the folder.
    QCOMPARE(QDir(fixture.folder + QStringLiteral("dyskietka")).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestExamFinish::organisedExamStoresTheResult()
{
    Fixture fixture(WithDatabase());
    QVERIFY(
        fixture.Exec(QStringLiteral("INSERT INTO lista_egzaminow (id, nazwa, uczestnikow) VALUES (3, 'Marzec', 7)")));
    QVERIFY(fixture.Exec(QStringLiteral("UPDATE config SET egzamin_id = 3")));
    fixture.Main().DB().ConfigTable().Open();
    TEgzaminForm *exam = fixture.StartExam();
    Fixture::AnswerAll(*exam, {4});
    Fixture::EndWithYes(*exam, 1);

    QCOMPARE(fixture.Messages(),
             (QStringList{QStringLiteral("Czy na pewno chcesz zakończyć egzamin?"), FinalMessage(1)}));
    QCOMPARE(fixture.Scalar(QStringLiteral("SELECT COUNT(*) FROM wyniki")).toInt(), 1);
    QCOMPARE(fixture.Scalar(QStringLiteral("SELECT egzamin_id FROM wyniki")).toInt(), 3);
    QCOMPARE(fixture.Scalar(QStringLiteral("SELECT user_id FROM wyniki")).toInt(), 1);
    const QString stored = fixture.Scalar(QStringLiteral("SELECT wynik FROM wyniki")).toString();
    QVERIFY(Plain(stored).contains(QStringLiteral("<td class=\"rv\">1</td>")));
    QVERIFY(stored.contains(QStringLiteral("Imię:")));
    QVERIFY(stored.endsWith(QStringLiteral("</html>\r\n")));
    QCOMPARE(fixture.Scalar(QStringLiteral("SELECT uczestnikow FROM lista_egzaminow WHERE id = 3")).toInt(), 8);
    QVERIFY(Files(fixture.folder + QStringLiteral("dyskietka")).isEmpty());
}

void TestExamFinish::resultTheDatabaseRefusesIsExported()
{
    Fixture fixture(WithDatabase());
    QVERIFY(fixture.Exec(QStringLiteral("UPDATE config SET egzamin_id = 3")));
    fixture.Main().DB().ConfigTable().Open();
    QVERIFY(fixture.Exec(QStringLiteral("DROP TABLE wyniki")));
    TEgzaminForm *exam = fixture.StartExam();
    Fixture::EndWithYes(*exam, 3);
    // The learner is told the organised exam lacks the result, and where its sheet is.
    const QStringList messages = fixture.Messages().mid(1);
    QCOMPARE(messages.size(), 3);
    QCOMPARE(messages[0], Floppy);
    QVERIFY2(messages[1].startsWith(QStringLiteral("Nie udało się zapisać wyniku w bazie danych egzaminu. Arkusz "
                                                   "zapisano w pliku "))
                 && messages[1].contains(QStringLiteral("dyskietka")),
             qPrintable(messages[1]));
    QCOMPARE(messages[2], FinalMessage(18));
    QVERIFY(!ExportedSheet(fixture.folder + QStringLiteral("dyskietka")).isEmpty());
}

void TestExamFinish::printing_data()
{
    QTest::addColumn<QString>("wydruk");
    QTest::addColumn<bool>("printed");
    QTest::newRow("yes") << "yes" << true;
    QTest::newRow("YES") << "YES" << false;
    QTest::newRow("no") << "no" << false;
    QTest::newRow("empty") << "" << false;
}

void TestExamFinish::printing()
{
    QFETCH(QString, wydruk);
    QFETCH(bool, printed);
    Fixture fixture(WithDatabase());
    QVERIFY(fixture.Exec(QStringLiteral("UPDATE config SET wydruk = ?"), {wydruk}));
    fixture.Main().DB().ConfigTable().Open();
    TEgzaminForm *exam = fixture.StartExam();
    Fixture::AnswerAll(*exam, {2, 5});
    Fixture::EndWithYes(*exam, 2);

    QCOMPARE(fixture.printer.printed.size(), printed ? 1 : 0);
    if (!printed)
        return;
    // No key or keypad byte reaches the exam screen behind the preview.
    QCOMPARE(fixture.printer.currentDuring, QList<QWidget *>{nullptr});
    QCOMPARE(fixture.Main().CurrentScreen(), exam);
    const QString sheet = QString::fromUtf8(fixture.printer.printed.first());
    QVERIFY(Plain(sheet).contains(QStringLiteral("<td class=\"label\">Imię:</td>")));
    QVERIFY(Plain(sheet).contains(QStringLiteral("<td class=\"rv\">2</td>")));
    QCOMPARE(sheet, ExportedSheet(fixture.folder + QStringLiteral("dyskietka")));

    // After the preview has closed, the back button (reached by the keys) opens the menu.
    exam->BackButtonClick();
    QVERIFY(fixture.Current<TMenuForm>());
}

void TestExamFinish::twoExamsLeaveOneSetRow()
{
    Options options = WithDatabase();
    options.sets = {{1, SetLines(18)}, {2, SetLines(18, 5)}, {3, SetLines(18, 9)}};
    Fixture fixture(options);
    TEgzaminForm *exam = fixture.StartExam();
    const int first = exam->SetNumber();
    Fixture::EndWithYes(*exam, 2);
    // New exams until one draws another set (the draw is seeded: the same every run).
    TEgzaminForm *second = exam;
    for (int tries = 0; tries < 20 && second->SetNumber() == first; ++tries) {
        second->NowyEgzaminButtonClick();
        MainFormFixture::FreeReleasedScreens();
        second = fixture.Current<TEgzaminForm>();
    }
    QVERIFY(second->SetNumber() != first);
    QCOMPARE(second->Session().SetLine(1), Number(1 + 4 * (second->SetNumber() - 1)));
    Fixture::EndWithYes(*second, 2);
    QCOMPARE(fixture.Scalar(QStringLiteral("SELECT COUNT(*) FROM egzamin")).toInt(), 1);
    QCOMPARE(fixture.Scalar(QStringLiteral("SELECT zestaw FROM egzamin WHERE user_id = 1 AND kategoria = 2")).toInt(),
             second->SetNumber());
}

void TestExamFinish::exportFallbacks_data()
{
    QTest::addColumn<bool>("kopiaUnusable");
    QTest::newRow("export folder cannot be written: Kopia") << false;
    QTest::newRow("Kopia cannot be made either: the result is lost") << true;
}

void TestExamFinish::exportFallbacks()
{
    QFETCH(bool, kopiaUnusable);
    Options options = WithDatabase();
    // A path below a regular file cannot be written, also by root.
    options.settings.exportFolder = QStringLiteral("plik/dyskietka");
    options.withExportFolder = false;
    Fixture fixture(options);
    WriteFile(fixture.folder + QStringLiteral("plik"), "not a folder");
    if (kopiaUnusable)
        WriteFile(fixture.folder + QStringLiteral("Kopia"), "not a folder either");
    TEgzaminForm *exam = fixture.StartExam();
    Fixture::EndWithYes(*exam, kopiaUnusable ? 4 : 3);

    QStringList expected{QStringLiteral("Czy na pewno chcesz zakończyć egzamin?"), Floppy,
                         QStringLiteral("Wystąpił błąd podczas zapisu danych na dyskietce. Dane zostaną zapisane w "
                                        "katalogu \"kopia\".")};
    if (kopiaUnusable)
        expected << QStringLiteral("Wystąpił błąd podczas zapisu danych w katalogu \"kopia\".");
    expected << FinalMessage(18);
    QCOMPARE(fixture.Messages(), expected);
    QCOMPARE(MessageWindowAnswers().ShownWindows().at(2).caption, QStringLiteral("Zapis na dysku A"));
    if (kopiaUnusable) {
        QCOMPARE(MessageWindowAnswers().ShownWindows().at(3).caption, QStringLiteral("Zapis w katalogu \"kopia\""));
        QVERIFY(QFileInfo(fixture.folder + QStringLiteral("Kopia")).isFile());
    } else {
        QVERIFY(ExportedSheet(fixture.folder + QStringLiteral("Kopia")).contains(QStringLiteral("</html>")));
    }
    // The program goes on: the exam is finished and offers what comes next.
    QCOMPARE(exam->Session().Phase(), ExamPhase::Finished);
    QVERIFY(!exam->NowyEgzaminButton()->isHidden());
    QVERIFY(fixture.unanswered.isEmpty());
}

void TestExamFinish::withoutTemplateAPlainSheet()
{
    Options options = WithDatabase();
    options.withTemplate = false;
    Fixture fixture(options);
    QVERIFY(fixture.Exec(QStringLiteral("UPDATE config SET wydruk = 'yes'")));
    TEgzaminForm *exam = fixture.StartExam();
    Fixture::EndWithYes(*exam, 3);
    // Said once; the program's own sheet is kept and printed.
    QCOMPARE(
        fixture.Messages().mid(1),
        (QStringList{ExamEnd::NoTemplateMessage(QStringLiteral("Dane/Wydruki/B.html")), Floppy, FinalMessage(18)}));
    QCOMPARE(fixture.printer.printed.size(), 1);
    const QString sheet = ExportedSheet(fixture.folder + QStringLiteral("dyskietka"));
    QVERIFY(sheet.contains(QStringLiteral("Liczba odpowiedzi błędnych: 18")));
    QCOMPARE(QString::fromUtf8(fixture.printer.printed.first()), sheet);
    QCOMPARE(fixture.sound.played.size(), 1);
    QCOMPARE(fixture.Scalar(QStringLiteral("SELECT COUNT(*) FROM egzamin")).toInt(), 1);
}

QTEST_MAIN(TestExamFinish)
#include "tst_examfinish.moc"
