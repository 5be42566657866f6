// The setting Display/Scale: the factor it gives on a monitor, and the factor set for Qt
// before the program's application is made again.
#include "DisplayScale.h"
#include "ProgramEntry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

class TestDisplayScale : public QObject
{
    Q_OBJECT

private slots:
    void factorOfASetting_data();
    void factorOfASetting();
    void setForQtUnlessTheEnvironmentSaysSo();
};

void TestDisplayScale::factorOfASetting_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<double>("factor");
    const QSize fullHd(1920, 1040); // 1920 x 1080 less a task bar
    QTest::newRow("the default") << "1" << fullHd << 1.0;
    QTest::newRow("a number") << "1.5" << fullHd << 1.5;
    QTest::newRow("a decimal comma") << " 1,25 " << fullHd << 1.25;
    QTest::newRow("smaller") << "0.75" << fullHd << 0.75;
    QTest::newRow("too small") << "0.25" << fullHd << 1.0;
    QTest::newRow("too large") << "5" << fullHd << 1.0;
    QTest::newRow("not a number") << "duży" << fullHd << 1.0;
    QTest::newRow("not finite") << "inf" << fullHd << 1.0;
    QTest::newRow("empty") << "" << fullHd << 1.0;
    // auto: the largest quarter step at which 788 x 588 fit; the height limits on wide monitors.
    QTest::newRow("auto, full HD") << "auto" << fullHd << 1.75;
    QTest::newRow("AUTO, 1280 x 1024") << "AUTO" << QSize(1280, 1024) << 1.5;
    QTest::newRow("auto, exactly twice") << "auto" << QSize(1576, 1176) << 2.0;
    QTest::newRow("auto, a hair less than twice") << "auto" << QSize(1576, 1175) << 1.75;
    QTest::newRow("auto, 4K") << "auto" << QSize(3840, 2100) << 3.5;
    QTest::newRow("auto, a huge wall") << "auto" << QSize(16000, 9000) << 4.0;
    QTest::newRow("auto, a small monitor") << "auto" << QSize(800, 560) << 1.0;
    QTest::newRow("auto, no screen") << "auto" << QSize() << 1.0;
}

void TestDisplayScale::factorOfASetting()
{
    QFETCH(QString, setting);
    QFETCH(QSize, available);
    QFETCH(double, factor);
    QCOMPARE(DisplayScale::Of(setting, available), factor);
}

void TestDisplayScale::setForQtUnlessTheEnvironmentSaysSo()
{
    qunsetenv("QT_SCALE_FACTOR");
    QVERIFY(!ScaleDisplay(QStringLiteral("1")));
    QVERIFY(!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));

    QVERIFY(ScaleDisplay(QStringLiteral("1,5")));
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("1.5"));
    // Set already (here by the call before, or by whoever started the program): left alone.
    QVERIFY(!ScaleDisplay(QStringLiteral("3")));
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("1.5"));

    qunsetenv("QT_SCALE_FACTOR");
    const double fitting = DisplayScale::Fitting(QGuiApplication::primaryScreen()->availableGeometry().size());
    QCOMPARE(ScaleDisplay(QStringLiteral("auto")), fitting != 1.0);
    if (fitting != 1.0)
        QCOMPARE(qgetenv("QT_SCALE_FACTOR"), DisplayScale::EnvironmentValue(fitting));
    qunsetenv("QT_SCALE_FACTOR");
}

QTEST_MAIN(TestDisplayScale)
#include "tst_displayscale.moc"
