// The printer of result sheets loads the printing library only when a sheet is printed, and a
// library that is missing or broken is reported then, in a message window, each time, and so
// is a print system without a printer.
#include "PrintmillReportPrinter.h"
#include "ScriptedAnswers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestPrintmillPrinter : public QObject
{
    Q_OBJECT

private slots:
    void unusableLibraryIsReportedWhenPrinting_data();
    void unusableLibraryIsReportedWhenPrinting();
    void deliveredLibraryGivesItsEntry_data();
    void deliveredLibraryGivesItsEntry();
    void printSystemWithoutPrinterIsReported();
};

void TestPrintmillPrinter::unusableLibraryIsReportedWhenPrinting_data()
{
    QTest::addColumn<QString>("library"); // what stands as libprintmill.so: none, junk, or a library
    QTest::newRow("missing") << QString();
    QTest::newRow("not a library") << QStringLiteral("junk");
    QTest::newRow("no entry") << QStringLiteral("libvialto-sound.so");
}

void TestPrintmillPrinter::unusableLibraryIsReportedWhenPrinting()
{
    QFETCH(QString, library);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("libprintmill.so"));
    if (library == QLatin1String("junk")) {
        QFile junk(file);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a shared library\n");
    } else if (!library.isEmpty()) {
        QVERIFY(QFile::copy(qEnvironmentVariable("VIALTO_PROGRAM_DIR") + library, file));
    }
    MessageWindowAnswers().Reset();

    PrintmillReportPrinter printer(folder.path());
    QVERIFY(MessageWindowAnswers().ShownWindows().isEmpty()); // nothing before a sheet is printed

    const QString prefix = QStringLiteral("Nie udało się wydrukować arkusza: ");
    for (int sheet = 1; sheet <= 2; ++sheet) {
        MessageWindowAnswers().AnswerNext(ModalResult::Ok);
        printer.Print("<html><body>Arkusz</body></html>");
        const auto &shown = MessageWindowAnswers().ShownWindows();
        QCOMPARE(shown.size(), sheet);
        QVERIFY2(shown.last().message.startsWith(prefix), qPrintable(shown.last().message));
        QVERIFY(shown.last().message.size() > prefix.size()); // with the loader's reason
        QCOMPARE(shown.last().buttons, QStringList{QStringLiteral("OK")});
    }
    MessageWindowAnswers().Reset();
}

void TestPrintmillPrinter::deliveredLibraryGivesItsEntry_data()
{
    QTest::addColumn<bool>("moved");
    QTest::newRow("program folder") << false;
    QTest::newRow("folder moved") << true;
}

void TestPrintmillPrinter::deliveredLibraryGivesItsEntry()
{
    QFETCH(bool, moved);
    const QString programFolder = qEnvironmentVariable("VIALTO_PROGRAM_DIR");
    QTemporaryDir copy;
    if (moved) {
        for (const QString &name : QDir(programFolder).entryList({QStringLiteral("libprintmill.so*")}, QDir::Files))
            QVERIFY(QFile::copy(programFolder + name, copy.filePath(name)));
    }
    PrintmillReportPrinter printer(moved ? copy.path() : programFolder);
    QCOMPARE(printer.Load(), QString());
}

// The library itself would return at once without a word: the station says why nothing is
// printed. (The CUPS client is sent to a server that does not exist; no test before this one
// asks the print system anything.)
void TestPrintmillPrinter::printSystemWithoutPrinterIsReported()
{
    QTemporaryDir folder;
    qputenv("CUPS_SERVER", QFile::encodeName(folder.filePath(QStringLiteral("no-such-cups.sock"))));
    MessageWindowAnswers().Reset();
    MessageWindowAnswers().AnswerNext(ModalResult::Ok);
    PrintmillReportPrinter printer(qEnvironmentVariable("VIALTO_PROGRAM_DIR"));
    printer.Print("<html><body>Arkusz</body></html>");
    const auto &shown = MessageWindowAnswers().ShownWindows();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().message,
             QStringLiteral("Nie udało się wydrukować arkusza: system drukowania nie zna żadnej drukarki."));
    MessageWindowAnswers().Reset();
}

QTEST_MAIN(TestPrintmillPrinter)
#include "tst_printmillprinter.moc"
