// The program folder option of every tool: where it may stand, what it leaves to the command.
#include "ToolOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

class TestToolOptions : public QObject
{
    Q_OBJECT

private slots:
    void takesTheProgramFolder_data();
    void takesTheProgramFolder();
};

void TestToolOptions::takesTheProgramFolder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("folder"); // "@tool": the tool's own folder
    QTest::addColumn<QStringList>("left");
    QTest::newRow("none") << QStringList{"list", "-v"} << "@tool" << QStringList{"list", "-v"};
    QTest::newRow("before the command") << QStringList{"--program-folder", "/opt/vialto", "list"} << "/opt/vialto/"
                                        << QStringList{"list"};
    QTest::newRow("with =") << QStringList{"--program-folder=/opt/vialto/", "list"} << "/opt/vialto/"
                            << QStringList{"list"};
    QTest::newRow("after the command") << QStringList{"check", "--pictures", "p", "--program-folder", "/srv/v"}
                                       << "/srv/v/" << QStringList{"check", "--pictures", "p"};
    QTest::newRow("beside --help") << QStringList{"--help", "--program-folder", "/srv/v"} << "/srv/v/"
                                   << QStringList{"--help"};
    QTest::newRow("the last one counts") << QStringList{"--program-folder=/a", "x", "--program-folder", "/b"} << "/b/"
                                         << QStringList{"x"};
    QTest::newRow("a relative folder made absolute")
        << QStringList{"--program-folder", "vialto", "x"} << QDir::currentPath() + "/vialto/" << QStringList{"x"};
    QTest::newRow("without its value: left to the command")
        << QStringList{"list", "--program-folder"} << "@tool" << QStringList{"list", "--program-folder"};
    QTest::newRow("after --: an argument of the command")
        << QStringList{"pack", "--", "--program-folder", "/x"} << "@tool"
        << QStringList{"pack", "--", "--program-folder", "/x"};
    QTest::newRow("a longer option of another name")
        << QStringList{"--program-folders=/x"} << "@tool" << QStringList{"--program-folders=/x"};
}

void TestToolOptions::takesTheProgramFolder()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, folder);
    QFETCH(QStringList, left);
    if (folder == QLatin1String("@tool"))
        folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    QCOMPARE(ToolOptions::TakeProgramFolder(arguments), folder);
    QCOMPARE(arguments, left);
}

QTEST_GUILESS_MAIN(TestToolOptions)
#include "tst_tooloptions.moc"
