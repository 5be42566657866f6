// The program started by a user who may read baza.db but not write it: the start-up database
// message, once, and the run goes on as after a failed open (the main menu, closed tables).
// The test gives up root first, whom file modes do not stop.
#include "MainFormFixture.h"

#include "OrdinaryUser.h"
#include "TMenuForm.h"

#include <Database.h>

#include <QApplication>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

QString s_notOrdinary;

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestReadOnlyDatabase : public QObject
{
    Q_OBJECT

private slots:
    void startupReportsUnwritableDatabase_data();
    void startupReportsUnwritableDatabase();
};

void TestReadOnlyDatabase::startupReportsUnwritableDatabase_data()
{
    QTest::addColumn<bool>("fileWritable");
    QTest::addColumn<bool>("folderWritable");
    QTest::newRow("writable") << true << true;
    QTest::newRow("baza.db read-only") << false << true;
    QTest::newRow("program folder read-only") << true << false;
}

void TestReadOnlyDatabase::startupReportsUnwritableDatabase()
{
    QFETCH(bool, fileWritable);
    QFETCH(bool, folderWritable);
    const bool writable = fileWritable && folderWritable;
    if (!writable && !s_notOrdinary.isEmpty())
        QSKIP(qPrintable(s_notOrdinary));

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("baza.db"));
    QVERIFY(QFile::copy(qEnvironmentVariable("VIALTO_PROGRAM_DIR") + QStringLiteral("baza.db"), file));
    QVERIFY(QFile::setPermissions(file, fileWritable ? QFile::ReadOwner | QFile::WriteOwner : QFile::ReadOwner));
    if (!folderWritable)
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    const auto giveBack = qScopeGuard(
        [&] { QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    const QByteArray before = ReadAll(file);

    MainFormServices services = ProgramServices();
    services.openArchive = nullptr;
    MessageWindowAnswers().Reset();
    SystemMessageBoxAnswers().Reset();
    SystemMessageBoxAnswers().AnswerNext(ModalResult::Ok);
    {
        Station station(folder.path() + QLatin1Char('/'), InstallationSettings());
        TMainForm main(station, WithProgramScreens(services));
        const auto &shown = SystemMessageBoxAnswers().ShownWindows();
        QCOMPARE(shown.size(), writable ? 0 : 1);
        if (!writable)
            QCOMPARE(shown.first().message, QStringLiteral("Wystąpił błąd podczas łączenia się z bazą danych."));
        QVERIFY(qobject_cast<TMenuForm *>(main.CurrentScreen()));
        QCOMPARE(main.DB().UzytkownicyTable().IsOpen(), writable);
        // A finished learning section: kept, or refused at once, never taken and dropped.
        QCOMPARE(main.DB().SaveLearnPosition(1, QStringLiteral("B_znaki.txt"), 4), writable);
    }
    QVERIFY(MessageWindowAnswers().ShownWindows().isEmpty());
    if (!writable)
        QCOMPARE(ReadAll(file), before);
    SystemMessageBoxAnswers().Reset();
}

int main(int argc, char **argv)
{
    // Before any file is made, so that the test's files belong to the user it runs as.
    if (!BecomeOrdinaryUser(&s_notOrdinary) && s_notOrdinary.isEmpty())
        s_notOrdinary = QStringLiteral("the test runs as root and cannot give it up");
    QApplication application(argc, argv);
    TestReadOnlyDatabase test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_readonlydatabase.moc"
