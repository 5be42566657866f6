// The exam keypad's port: where the settings put it, and a real serial line (a pseudo-terminal
// pair standing in for the keypad) from the port to the current screen.
#include "MainFormFixture.h"

#include "KeypadPort.h"
#include "ProgramEntry.h"
#include "ProgramInput.h"
#include "TMenuForm.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A pseudo-terminal pair: the test writes into the master end, the port opens the other.
struct FakeKeypad
{
    int master = -1;
    QString device;

    FakeKeypad()
    {
        int slave = -1;
        char name[256] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) == 0) {
            device = QString::fromLocal8Bit(name);
            ::close(slave); // the port opens it again by name
        }
    }
    ~FakeKeypad() { Unplug(); }

    void Send(const QByteArray &bytes) const
    {
        QVERIFY(::write(master, bytes.constData(), size_t(bytes.size())) == bytes.size());
    }
    void Unplug()
    {
        if (master >= 0)
            ::close(master);
        master = -1;
    }
};

void WriteKeypadSettings(const QTemporaryDir &folder, const QByteArray &text)
{
    QFile file(folder.filePath(QStringLiteral("kvklawiatura.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

class TestKeypadPort : public QObject
{
    Q_OBJECT

private slots:
    void portNumbersNameDevices_data();
    void portNumbersNameDevices();
    void settingsFileNamesTheDevice_data();
    void settingsFileNamesTheDevice();
    void missingDeviceLeavesTheKeypadInactive();
    void deliversWhatCameInOnePoll();
    void deliveriesGoOnUnderAWindowOpenedByOne();
    void noiseAndUnplugLeaveTheProgramResponsive();
    void startUpOpensThePortBeforeTheMenuAndByte7EndsTheProgram();
};

void TestKeypadPort::portNumbersNameDevices_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("device");
    QTest::newRow("0 keeps the built-in second port") << 0 << "/dev/ttyS1";
    QTest::newRow("1") << 1 << "/dev/ttyS0";
    QTest::newRow("257 is 1") << 257 << "/dev/ttyS0";
    QTest::newRow("12") << 12 << "/dev/ttyS11";
    QTest::newRow("255") << 255 << "/dev/ttyS254";
    QTest::newRow("256 is 0") << 256 << "/dev/ttyS1";
}

void TestKeypadPort::portNumbersNameDevices()
{
    QFETCH(int, port);
    QFETCH(QString, device);
    QCOMPARE(KeypadSettings::PortName(port), device);
}

void TestKeypadPort::settingsFileNamesTheDevice_data()
{
    QTest::addColumn<QByteArray>("ini"); // empty: no file
    QTest::addColumn<QString>("device");
    QTest::newRow("no file: port 1") << QByteArray() << "/dev/ttyS0";
    QTest::newRow("port 12") << QByteArray("[Ustawienia]\r\nPort=12\r\n") << "/dev/ttyS11";
    QTest::newRow("port 0") << QByteArray("[ustawienia]\nport=0\n") << "/dev/ttyS1";
    QTest::newRow("not a number") << QByteArray("[Ustawienia]\nPort=COM3\n") << "/dev/ttyS0";
    QTest::newRow("device wins") << QByteArray("[Ustawienia]\nPort=3\nDevice=/dev/ttyUSB0\n") << "/dev/ttyUSB0";
    QTest::newRow("empty device") << QByteArray("[Ustawienia]\nPort=3\nDevice=\n") << "/dev/ttyS2";
}

void TestKeypadPort::settingsFileNamesTheDevice()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, device);
    QTemporaryDir folder;
    if (!ini.isEmpty())
        WriteKeypadSettings(folder, ini);
    QCOMPARE(KeypadSettings::Device(folder.path()), device);
}

void TestKeypadPort::missingDeviceLeavesTheKeypadInactive()
{
    KeypadPort port([](const QByteArray &) { QFAIL("no delivery expected"); });
    QVERIFY(!port.Open(QStringLiteral("/dev/ttyS99-no-such-port")));
    QVERIFY(!port.IsOpen());
    QVERIFY(!port.Open(QString()));
}

void TestKeypadPort::deliversWhatCameInOnePoll()
{
    FakeKeypad keypad;
    QVERIFY(!keypad.device.isEmpty());
    QList<QByteArray> deliveries;
    KeypadPort port([&](const QByteArray &bytes) { deliveries << bytes; });
    QVERIFY(port.Open(keypad.device));

    keypad.Send(QByteArray(1, 6));
    QTRY_COMPARE(deliveries.size(), 1);
    QCOMPARE(deliveries.first(), QByteArray(1, 6));

    // Two presses within one poll come as one delivery.
    keypad.Send(QByteArray("\x03\x05", 2));
    QTRY_COMPARE(deliveries.size(), 2);
    QCOMPARE(deliveries.last(), QByteArray("\x03\x05", 2));

    // The port is this program's alone.
    KeypadPort second([](const QByteArray &) {});
    QVERIFY(!second.Open(keypad.device));
}

void TestKeypadPort::deliveriesGoOnUnderAWindowOpenedByOne()
{
    // A byte that opens a modal window (byte 7 asking for the end of the exam) runs the
    // window's own event loop inside its delivery; a byte pressed while the window is open
    // (1, TAK) must reach it.
    FakeKeypad keypad;
    QByteArrayList seen;
    bool answeredInside = false;
    KeypadPort port([&](const QByteArray &bytes) {
        seen << bytes;
        if (bytes != QByteArray(1, 7))
            return;
        QEventLoop window;
        QTimer::singleShot(3 * KeypadPort::PollMilliseconds, &window, [&] { keypad.Send(QByteArray(1, 1)); });
        QTimer::singleShot(2000, &window, &QEventLoop::quit);
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &window, [&] {
            if (seen.size() > 1)
                window.quit();
        });
        check.start(10);
        window.exec();
        answeredInside = seen.size() > 1;
    });
    QVERIFY(port.Open(keypad.device));
    keypad.Send(QByteArray(1, 7));
    QTRY_VERIFY_WITH_TIMEOUT(seen.size() == 2, 3000);
    QVERIFY(answeredInside);
    QCOMPARE(seen.value(1), QByteArray(1, 1));
}

void TestKeypadPort::noiseAndUnplugLeaveTheProgramResponsive()
{
    FakeKeypad keypad;
    int deliveries = 0;
    qsizetype bytes = 0;
    KeypadPort port([&](const QByteArray &delivery) {
        ++deliveries;
        bytes += delivery.size();
    });
    QVERIFY(port.Open(keypad.device));

    // A burst of line noise: a few deliveries, never a blocked interface.
    QByteArray noise(900, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char(i * 37 % 256);
    keypad.Send(noise);
    QTRY_COMPARE(bytes, noise.size());
    QVERIFY2(deliveries <= 3, qPrintable(QString::number(deliveries)));

    // A byte every millisecond for a second: at most one delivery a poll.
    deliveries = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1000) {
        keypad.Send(QByteArray(1, 3));
        QTest::qWait(1);
    }
    QTest::qWait(3 * KeypadPort::PollMilliseconds);
    QVERIFY2(deliveries <= 1000 / KeypadPort::PollMilliseconds + 4, qPrintable(QString::number(deliveries)));

    // Unplugged: the port closes quietly, and the loop does not spin on errors.
    keypad.Unplug();
    QTRY_VERIFY(!port.IsOpen());
    const double cpuBefore = CpuSeconds();
    QTest::qWait(500);
    QVERIFY2(CpuSeconds() - cpuBefore < 0.25, "the unplugged port keeps the program busy");
}

void TestKeypadPort::startUpOpensThePortBeforeTheMenuAndByte7EndsTheProgram()
{
    FakeKeypad keypad;
    QTemporaryDir systemFolder;
    WriteKeypadSettings(systemFolder, "[Ustawienia]\nDevice=" + keypad.device.toLocal8Bit() + "\n");
    InstallationSettings settings;
    settings.systemFolder = systemFolder.path();

    ProgramInput input;
    bool openBeforeLogin = false;
    MainFormServices services;
    input.Wire(services);
    services.selectUser = [&](TMainForm &, int) { openBeforeLogin = input.Keypad().IsOpen(); };
    MainFormFixture fixture(services, settings);
    QVERIFY(openBeforeLogin);
    fixture.main->show();
    QVERIFY(qobject_cast<TMenuForm *>(fixture.main->CurrentScreen()));

    keypad.Send(QByteArray(1, 7)); // "ZAKOŃCZ PROGRAM"
    QTRY_VERIFY(!fixture.main->isVisible());
}

QTEST_MAIN(TestKeypadPort)
#include "tst_keypadport.moc"
