#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include <functional>

// Where the exam keypad is: the keypad settings file "kvklawiatura.ini" in the system
// folder (the installation's setting [Keypad] SystemFolder), section [Ustawienia]: Port (default 1; its low 8 bits; 0 keeps the built-in second
// port) names the serial port n, and an optional Device names a device directly (USB keypads
// appear as /dev/ttyUSB0 or /dev/ttyACM0), used instead of Port when present.
namespace KeypadSettings {

// The device of serial port n (1 to 255): COMn on Windows, /dev/ttyS(n-1) elsewhere.
QString PortName(int port);

// The device the settings file of the folder names.
QString Device(const QString &systemFolder);

} // namespace KeypadSettings

// The exam keypad on its serial port: opened once, exclusively, at 9600 bit/s 8N1 with no
// flow control, RTS on and DTR raised; every 50 ms the bytes that have come are handed over
// as one delivery. Every failure is silent: a port that cannot be opened or set up, or that
// goes away (a keypad unplugged), leaves the keypad inactive for the rest of the run, with no
// second attempt.
class KeypadPort : public QObject
{
    Q_OBJECT

public:
    using Delivery = std::function<void(const QByteArray &bytes)>;

    static constexpr int PollMilliseconds = 50;
    static constexpr int QueueBytes = 2048;

    explicit KeypadPort(Delivery deliver, QObject *parent = nullptr);

    // Opens the device and starts polling; false when it cannot be opened or set up.
    bool Open(const QString &device);
    bool IsOpen() const { return m_port.isOpen(); }
    QString Device() const { return m_port.portName(); }

private:
    void Poll();
    void Stop();

    Delivery m_deliver;
    QSerialPort m_port;
    QTimer m_poll;
};
