// The parts of vialto-admin that need no database: the PESEL rule, the settings file's
// one written key, where a sheet holds personal data, the CSV table.

#include "AdminFixture.h"

#include <AdminFailure.h>
#include <IniDocument.h>
#include <InstallationSettings.h>
#include <Learners.h>
#include <Pesel.h>
#include <ResultFiles.h>
#include <SheetRedaction.h>
#include <StationSetting.h>

#include <QProcess>
#include <QTest>

class TestAdminParts : public QObject
{
    Q_OBJECT

private slots:
    void pesel_data()
    {
        QTest::addColumn<QString>("pesel");
        QTest::addColumn<QDate>("born"); // invalid: no date in it
        QTest::addColumn<bool>("accepted");
        QTest::newRow("1944") << "44051401458" << QDate(1944, 5, 14) << true;
        QTest::newRow("1902") << "02070803628" << QDate(1902, 7, 8) << true;
        QTest::newRow("2005, month 32") << "05322901237" << QDate(2005, 12, 29) << true;
        QTest::newRow("2000 is a leap year") << "00222900009" << QDate(2000, 2, 29) << true;
        QTest::newRow("1804, month 81") << "04810100000" << QDate(1804, 1, 1) << true;
        QTest::newRow("wrong check digit") << "44051401459" << QDate(1944, 5, 14) << false;
        QTest::newRow("29 February 1999") << "99022900007" << QDate() << false;
        QTest::newRow("1900 is no leap year") << "00022907772" << QDate() << false;
        QTest::newRow("30 February 2005") << "05223000000" << QDate() << false;
        QTest::newRow("month 13") << "80131000007" << QDate() << false;
        QTest::newRow("born in 2085") << "85310100004" << QDate(2085, 11, 1) << false;
        QTest::newRow("born in 2104") << "04410100008" << QDate(2104, 1, 1) << false;
        QTest::newRow("ten digits") << "4405140145" << QDate() << false;
        QTest::newRow("twelve digits") << "440514014580" << QDate() << false;
        QTest::newRow("a letter") << "4405140145O" << QDate() << false;
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("٤٤٠٥١٤٠١٤٥٨") << QDate() << false;
    }

    void pesel()
    {
        QFETCH(QString, pesel);
        QFETCH(QDate, born);
        QFETCH(bool, accepted);
        QCOMPARE(Pesel::BirthDate(pesel).value_or(QDate()), born);
        QCOMPARE(!Pesel::Problem(pesel, QDate(2026, 1, 1)).has_value(), accepted);
    }

    void stationKey_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("no file") << QByteArray() << QByteArray("[Station]\r\nUser=5\r\n");
        QTest::newRow("no section, LF, no final line end")
            << QByteArray("[Database]\nDriver=sqlite")
            << QByteArray("[Database]\nDriver=sqlite\n\n[Station]\nUser=5\n");
        QTest::newRow("the key replaced, its neighbours kept")
            << QByteArray("[station]\r\n; kursant\r\n user = 2 \r\nOther=x\r\n\r\n[Keypad]\r\n")
            << QByteArray("[station]\r\n; kursant\r\nUser=5\r\nOther=x\r\n\r\n[Keypad]\r\n");
        QTest::newRow("after the commented default")
            << QByteArray("[Station]\r\n;User=1\r\n\r\n[Links]\r\nWebAddress=x\r\n")
            << QByteArray("[Station]\r\n;User=1\r\nUser=5\r\n\r\n[Links]\r\nWebAddress=x\r\n");
        QTest::newRow("the last of duplicate sections and keys, which the reader uses")
            << QByteArray("[Station]\nUser=2\n[STATION]\nUSER=3\nuser=4\n[Archive]\n")
            << QByteArray("[Station]\nUser=2\n[STATION]\nUSER=3\nUser=5\n[Archive]\n");
        QTest::newRow("Windows-1250 bytes untouched")
            << QByteArray("; \xb3\xf3\x64\xbc\r\n[Links]\r\nWebAddress=https://szko\xb3"
                          "a.example/\r\n")
            << QByteArray("; \xb3\xf3\x64\xbc\r\n[Links]\r\nWebAddress=https://szko\xb3"
                          "a.example/\r\n\r\n[Station]\r\nUser=5\r\n");
    }

    // Only the key changes, and the program's reader finds the new value.
    void stationKey()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QByteArray, written);
        const QByteArray text =
            StationSetting::WithKey(ini, QStringLiteral("Station"), QStringLiteral("User"), QStringLiteral("5"));
        QCOMPARE(text, written);
        QCOMPARE(InstallationSettings::FromIni(IniDocument::FromBytes(text)).stationUser, 5);
    }

    // A settings file that the program could not read (a folder, a pipe) is left alone.
    void stationKeyOnlyInARegularFile()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("folder.ini"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY_THROWS_EXCEPTION(AdminFailure, StationSetting::WriteStationUser(folder, 2));
        QVERIFY(QFileInfo(folder).isDir());
#ifdef Q_OS_UNIX
        const QString pipe = dir.filePath(QStringLiteral("pipe.ini"));
        QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {pipe}), 0);
        QVERIFY_THROWS_EXCEPTION(AdminFailure, StationSetting::WriteStationUser(pipe, 2));
        QVERIFY(!QFileInfo(pipe).isFile() && QFileInfo::exists(pipe));
#endif
        const QString made = dir.filePath(QStringLiteral("new.ini"));
        StationSetting::WriteStationUser(made, 2);
        QCOMPARE(InstallationSettings::Read(made).stationUser, 2);
    }

    void sheetRedaction_data()
    {
        QTest::addColumn<QByteArray>("sheetTemplate");
        QTest::addColumn<QString>("imie");
        QTest::addColumn<QString>("nazwisko");
        const QByteArray small = SheetTemplate();
        const QByteArray delivered = DeliveredTemplate();
        QVERIFY(!delivered.isEmpty());
        for (const auto &[name, sheetTemplate] : {std::pair{"small", small}, std::pair{"delivered", delivered}}) {
            QTest::addRow("%s: Polish letters", name)
                << sheetTemplate << QStringLiteral("Łucja") << QStringLiteral("Żółkiewska-Gąsior");
            QTest::addRow("%s: markup characters", name)
                << sheetTemplate << QStringLiteral("<b>\"Jo\"") << QStringLiteral("Smith & Wesson");
            QTest::addRow("%s: no Windows-1250 byte", name)
                << sheetTemplate << QStringLiteral("Ørjan") << QStringLiteral("Ἀθηνᾶ 🙂");
            QTest::addRow("%s: longer than its boxes", name)
                << sheetTemplate << QStringLiteral("Maximilianusxyzw") << QString(30, QChar(0x017B));
            QTest::addRow("%s: empty", name) << sheetTemplate << QString() << QString();
        }
    }

    // Whatever stood in the boxes, the personal boxes go back to empty and every other byte
    // of the sheet made by the exam's code stays: the sheet of a learner without personal
    // data.
    void sheetRedaction()
    {
        QFETCH(QByteArray, sheetTemplate);
        QFETCH(QString, imie);
        QFETCH(QString, nazwisko);
        SheetData data{QStringLiteral("A/12"),
                       QStringLiteral("44051401458"),
                       nazwisko,
                       imie,
                       QDate(2025, 6, 2),
                       {QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("300")},
                       {true, false, true}};
        const QString sheet = FillSheet(sheetTemplate, data);
        data.rejestr = data.pesel = data.nazwisko = data.imie = QString();
        const QString anonymous = FillSheet(sheetTemplate, data);

        const SheetRedaction redaction = SheetRedaction::FromTemplate(sheetTemplate);
        QCOMPARE(redaction.Redact(sheet).value_or(QStringLiteral("<no match>")), anonymous);
        QString lostCarriageReturns = sheet;
        lostCarriageReturns.remove(QLatin1Char('\r'));
        QString anonymousLines = anonymous;
        QCOMPARE(redaction.Redact(lostCarriageReturns).value_or(QStringLiteral("<no match>")),
                 anonymousLines.remove(QLatin1Char('\r')));
    }

    // A sheet of another template, or changed by hand, is not taken for one of this one.
    void sheetOfAnotherTemplate()
    {
        const SheetRedaction redaction = SheetRedaction::FromTemplate(SheetTemplate());
        const QString sheet = FillSheet(SheetTemplate(),
                                        {QStringLiteral("1"),
                                         QStringLiteral("44051401458"),
                                         QStringLiteral("Kowalski"),
                                         QStringLiteral("Jan"),
                                         QDate(2025, 6, 2),
                                         {QStringLiteral("5")},
                                         {false}});
        QVERIFY(!redaction.Redact(QStringLiteral("<html><body>Jan Kowalski</body></html>")));
        QVERIFY(!redaction.Redact(QString(sheet).replace(QStringLiteral("Nazwisko:"), QStringLiteral("Nazwisko"))));
        QString twoLetters = sheet;
        twoLetters.replace(QStringLiteral(">K<"), QStringLiteral(">Ko<")); // two characters in one box
        QVERIFY(!redaction.Redact(twoLetters));
        QVERIFY(!SheetRedaction::FromTemplate(DeliveredTemplate()).Redact(sheet));
        QVERIFY(redaction.Redact(sheet));
    }

    void visibleText()
    {
        QCOMPARE(SheetRedaction::VisibleText(QStringLiteral("<td>K</td><!-- N2 -->&nbsp;<td>o</td>\r\n<td>&#380;"
                                                            "</td><td>&amp;</td><td>&#x17B;</td>")),
                 QStringLiteral("Koż&Ż"));
    }

    // Every text cell quoted where it holds a separator of either kind (a comma, or the
    // semicolon of spreadsheets with Polish settings), a quote or a line break, and kept from
    // being read as a formula.
    void csvCells_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("cell");
        QTest::newRow("plain") << "Ola" << QByteArray("Ola");
        QTest::newRow("semicolon then a formula") << "Jan;=2+3" << QByteArray("\"Jan;=2+3\"");
        QTest::newRow("comma") << "Jan,Maria" << QByteArray("\"Jan,Maria\"");
        QTest::newRow("tab") << "Jan\t=1" << QByteArray("\"Jan\t=1\"");
        QTest::newRow("line break") << "Jan\n=1" << QByteArray("\"Jan\n=1\"");
        QTest::newRow("plus") << "+48 600" << QByteArray("'+48 600");
        QTest::newRow("at") << "@SUMA(A1)" << QByteArray("'@SUMA(A1)");
        QTest::newRow("minus and a semicolon") << "-1;2" << QByteArray("\"'-1;2\"");
    }
    void csvCells()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, cell);
        StoredResult result;
        result.id = 7;
        result.egzaminId = 2;
        result.userId = 3;
        result.imie = name;
        const QByteArray csv = ResultFiles::Csv({result});
        const QByteArray row = csv.mid(csv.indexOf("\r\n") + 2);
        QVERIFY2(row.startsWith("7,2,3," + cell + ","), row.constData());
    }

    // With the semicolon of Polish spreadsheets between the fields, a semicolon inside one is
    // quoted.
    void csvWithSemicolons()
    {
        StoredResult result;
        result.id = 7;
        result.egzaminId = 2;
        result.userId = 3;
        result.imie = QStringLiteral("Jan;Maria");
        result.nazwisko = QStringLiteral("Nowak");
        result.pesel = QStringLiteral("02070803628");
        const QByteArray csv = ResultFiles::Csv({result}, QLatin1Char(';'));
        QVERIFY(csv.startsWith("\xEF\xBB\xBFNumer ID;Egzamin;Kursant;"));
        const QByteArray row = csv.mid(csv.indexOf("\r\n") + 2);
        QVERIFY2(row.startsWith("7;2;3;\"Jan;Maria\";Nowak;02070803628;;"), row.constData());
    }

    // A learner's value may be no longer than the sheet has boxes for it: the boxes the sheet
    // fills, or fewer where a template of the program folder has fewer (named in the refusal).
    void limitsOfTheSheet()
    {
        const LearnerLimits delivered = LearnerLimits::Sheet();
        QCOMPARE(delivered.Of(QStringLiteral("imie")).characters, 14);
        QCOMPARE(delivered.Of(QStringLiteral("nazwisko")).characters, 21);
        QCOMPARE(delivered.Of(QStringLiteral("pesel")).characters, 11);
        QCOMPARE(delivered.Of(QStringLiteral("rejestr")).characters, 6);

        QByteArray narrow;
        for (int i = 1; i <= 3; ++i)
            narrow += "<td><!-- I" + QByteArray::number(i) + " -->&nbsp;</td>";
        for (int i = 1; i <= 9; ++i) // more boxes than the sheet fills: no longer values
            narrow += "<td><!-- R" + QByteArray::number(i) + " -->&nbsp;</td>";
        narrow += "<td><!-- N2 -->&nbsp;</td>"; // no first box: the surname is not shown
        const LearnerLimits limits =
            LearnerLimits::FromTemplates({{QStringLiteral("Dane/Wydruki/Wąski.html"), narrow}});
        QCOMPARE(limits.Of(QStringLiteral("imie")).characters, 3);
        QCOMPARE(limits.Of(QStringLiteral("rejestr")).characters, 6);
        QCOMPARE(limits.Of(QStringLiteral("nazwisko")).characters, 21);

        LearnerInput input;
        input.imie = QStringLiteral("Ola");
        input.nazwisko = QString(21, QChar(0x017B));
        input.Checked(QDate(2025, 6, 2), limits);
        input.imie = QStringLiteral("Olga");
        try {
            input.Checked(QDate(2025, 6, 2), limits);
            QFAIL("a first name beyond the template's boxes taken");
        } catch (const AdminFailure &failure) {
            QVERIFY2(failure.Message().startsWith(QStringLiteral(
                         "Imię (--imie): najwyżej 3 znaków (tyle kratek ma arkusz wyników Dane/Wydruki/Wąski.html)")),
                     qPrintable(failure.Message()));
        }
    }

    // A file the tool writes whole is never written through a link standing under its name:
    // the link's target (anyone's file) stays as it was.
    void noWriteThroughALink_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::newRow("CSV or HTML export") << "file";
        QTest::newRow("PDF export") << "pdf";
        QTest::newRow("station's settings") << "station";
    }
    void noWriteThroughALink()
    {
        QFETCH(QString, writer);
        const QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("cudzy.txt"));
        const QString link = folder.filePath(QStringLiteral("wyniki"));
        QFile original(target);
        QVERIFY(original.open(QIODevice::WriteOnly));
        original.write("[Station]\r\nUser=1\r\n");
        original.close();
        QVERIFY(QFile::link(target, link));
        try {
            if (writer == QLatin1String("file"))
                ResultFiles::WriteFile(link, "wyniki");
            else if (writer == QLatin1String("pdf"))
                ResultFiles::WriteFile(link, ResultFiles::Pdf({}));
            else
                StationSetting::WriteStationUser(link, 5);
            QFAIL("written through the link");
        } catch (const AdminFailure &failure) {
            QVERIFY2(failure.Message().contains(link), qPrintable(failure.Message()));
        }
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(original.readAll(), QByteArray("[Station]\r\nUser=1\r\n"));
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // A table that spreadsheets open as such: quoted where needed, no formulas, numbers as
    // numbers, unknown numbers empty; a result of today's form with its points and form.
    void csv()
    {
        StoredResult known;
        known.id = 7;
        known.egzaminId = 2;
        known.userId = 3;
        known.imie = QStringLiteral("=HYPERLINK(\"x\")");
        known.nazwisko = QStringLiteral("Kowalski, \"Junior\"");
        known.dataGodz = QDateTime(QDate(2025, 6, 2), QTime(8, 30, 5));
        known.bledne = 3;
        known.zdany = false;
        StoredResult unknown = known;
        unknown.id = 8;
        unknown.imie = QStringLiteral("-Ola");
        unknown.nazwisko = QStringLiteral("Żak");
        unknown.bledne.reset();
        unknown.zdany.reset();
        StoredResult exam32 = known;
        exam32.id = 9;
        exam32.imie = QStringLiteral("Ola");
        exam32.nazwisko = QStringLiteral("Nowak");
        exam32.bledne.reset();
        exam32.zdany = true;
        exam32.punkty = 69;
        exam32.forma = QStringLiteral("2013");
        QCOMPARE(
            ResultFiles::Csv({known, unknown, exam32}),
            QByteArray(
                "\xEF\xBB\xBFNumer ID,Egzamin,Kursant,Imi\xC4\x99,Nazwisko,PESEL,Nr rejestru,Data i godzina,"
                "B\xC5\x82\xC4\x99"
                "dne odpowiedzi,Wynik,Punkty,Forma\r\n"
                "7,2,3,\"'=HYPERLINK(\"\"x\"\")\",\"Kowalski, \"\"Junior\"\"\",,,2025-06-02 08:30:05,3,negatywny,,\r\n"
                "8,2,3,'-Ola,\xC5\xBB"
                "ak,,,2025-06-02 08:30:05,,,,\r\n"
                "9,2,3,Ola,Nowak,,,2025-06-02 08:30:05,,pozytywny,69,2013\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestAdminParts)
#include "tst_admin_parts.moc"
