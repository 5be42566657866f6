#include "KeypadPort.h"

#include <IniDocument.h>

#include <QDir>

namespace KeypadSettings {

QString PortName(int port)
{
    port &= 0xff;
    if (port == 0)
        port = 2; // the port the program was built with
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(port);
#else
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
#endif
}

QString Device(const QString &systemFolder)
{
    const IniDocument ini = IniDocument::FromFile(QDir(systemFolder).filePath(QStringLiteral("kvklawiatura.ini")));
    const QString device = ini.ReadString(QStringLiteral("Ustawienia"), QStringLiteral("Device"));
    if (!device.isEmpty())
        return device;
    return PortName(ini.ReadInteger(QStringLiteral("Ustawienia"), QStringLiteral("Port"), 1));
}

} // namespace KeypadSettings

KeypadPort::KeypadPort(Delivery deliver, QObject *parent)
    : QObject(parent)
    , m_deliver(std::move(deliver))
{
    m_poll.setInterval(PollMilliseconds);
    connect(&m_poll, &QTimer::timeout, this, &KeypadPort::Poll);
    // A keypad that goes away (unplugged: every read then fails at once, and would fail again
    // at every turn of the event loop) ends the keypad for this run, without a message.
    connect(&m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        if ((error == QSerialPort::ReadError || error == QSerialPort::ResourceError) && m_port.isOpen())
            Stop();
    });
}

bool KeypadPort::Open(const QString &device)
{
    if (m_port.isOpen() || device.isEmpty())
        return false;
    m_port.setPortName(device);
    // Qt opens a serial port for this process alone.
    if (!m_port.open(QIODevice::ReadWrite))
        return false;
    const bool setUp = m_port.setBaudRate(QSerialPort::Baud9600) && m_port.setDataBits(QSerialPort::Data8)
        && m_port.setParity(QSerialPort::NoParity) && m_port.setStopBits(QSerialPort::OneStop)
        && m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!setUp) {
        m_port.close();
        return false;
    }
    // The keypad is powered from the modem lines; a line without them (a pseudo-terminal,
    // some USB adapters) still carries the bytes, so their refusal does not end the keypad.
    m_port.setRequestToSend(true);
    m_port.setDataTerminalReady(true);
    m_port.clearError();
    m_port.setReadBufferSize(QueueBytes);
    m_port.clear(QSerialPort::Input);
    m_poll.start();
    return true;
}

void KeypadPort::Poll()
{
    if (!m_port.isOpen())
        return;
    const QByteArray bytes = m_port.readAll();
    if (bytes.isEmpty() || !m_deliver)
        return;
    // Handed over after the poll has returned: a delivery may open a modal window (byte 7
    // asks for the end of the exam), whose event loop runs inside the delivery, and a timer
    // does not fire again while its own timeout is still running, so a delivery made inside
    // the poll would stop the keypad until the window closed.
    QMetaObject::invokeMethod(
        this, [this, bytes] { m_deliver(bytes); }, Qt::QueuedConnection);
}

void KeypadPort::Stop()
{
    m_poll.stop();
    m_port.close();
}
