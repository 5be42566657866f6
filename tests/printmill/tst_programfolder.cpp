// The printing library as the program folder delivers it: left out of the program's start-up
// (the program loads it from its own folder when a sheet is printed, app_printmillprinter),
// and exporting its entry point alone.
#include <QProcess>
#include <QTest>

namespace {

QString Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LD_LIBRARY_PATH"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

const QString ProgramFolder = qEnvironmentVariable("VIALTO_PROGRAM_DIR");

} // namespace

class TestProgramFolder : public QObject
{
    Q_OBJECT

private slots:
    void programDoesNotImportTheLibrary();
    void libraryExportsPrintReportAlone();
};

void TestProgramFolder::programDoesNotImportTheLibrary()
{
    const QString imports = Run(QStringLiteral("ldd"), {ProgramFolder + QStringLiteral("vialto")});
    QVERIFY2(imports.contains(QStringLiteral("libQt6Widgets")), qPrintable(imports)); // ldd did answer
    QVERIFY2(!imports.contains(QStringLiteral("libprintmill")), qPrintable(imports));
}

void TestProgramFolder::libraryExportsPrintReportAlone()
{
    QStringList exported;
    const QString symbols = Run(
        QStringLiteral("nm"),
        {QStringLiteral("-D"), QStringLiteral("--defined-only"), ProgramFolder + QStringLiteral("libprintmill.so.1")});
    for (const QString &line : symbols.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString name = line.section(QLatin1Char(' '), -1);
        // What the linker adds to every library.
        if (!QStringList{"_edata", "_end", "__bss_start", "_init", "_fini"}.contains(name))
            exported << name;
    }
    QCOMPARE(exported, QStringList{QStringLiteral("PrintReport")});
}

QTEST_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
