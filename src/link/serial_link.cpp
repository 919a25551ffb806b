// The serial link on QSerialPort.
#include "link/serial_link.h"

#include <QStringList>

#include <cerrno>
#include <cstring>

#include <sys/ioctl.h>
#include <termios.h>

namespace tavolin {

QString comDevicePath(int comPort)
{
    const QByteArray name = "TAVOLIN_COM" + QByteArray::number(comPort);
    const QString fromEnv = qEnvironmentVariable(name.constData());
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStringLiteral("/dev/ttyS%1").arg(comPort - 1);
}

namespace {
bool applySettings(QSerialPort &port, const QString &settings)
{
    const QStringList parts = settings.split(QLatin1Char(','));
    if (parts.size() != 4)
        return false;
    bool ok = false;
    const int baud = parts[0].trimmed().toInt(&ok);
    if (!ok || !port.setBaudRate(baud))
        return false;
    const QString parity = parts[1].trimmed().toLower();
    const QSerialPort::Parity p = parity == QLatin1String("e") ? QSerialPort::EvenParity
                                : parity == QLatin1String("o") ? QSerialPort::OddParity
                                                               : QSerialPort::NoParity;
    const int bits = parts[2].trimmed().toInt();
    const int stop = parts[3].trimmed().toInt();
    return port.setParity(p) && port.setDataBits(QSerialPort::DataBits(bits))
        && port.setStopBits(stop == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop)
        && port.setFlowControl(QSerialPort::NoFlowControl);
}
} // namespace

bool SerialLink::open(QString *error)
{
    close();
    path_ = comDevicePath(commPort_);
    port_.setPortName(path_);
    if (!port_.open(QIODevice::WriteOnly)) {
        if (error)
            *error = port_.errorString();
        return false;
    }
    if (!applySettings(port_, settings_)) {
        if (error)
            *error = port_.errorString();
        port_.close();
        return false;
    }
    port_.clearError();
    return true;
}

bool SerialLink::write(const QByteArray &bytes, QString *error)
{
    if (!port_.isOpen() || port_.write(bytes) != bytes.size()) {
        if (error)
            *error = port_.errorString();
        return false;
    }
    return true;
}

bool SerialLink::drain(QString *error)
{
    if (!port_.isOpen()) {
        if (error)
            *error = QStringLiteral("Порт закрыт");
        return false;
    }
    // Qt's buffer first, then the driver's: only then have the bytes left.
    // A driver queue that can no longer be read (the device went away, as a
    // pulled USB adapter does) fails at once: no byte will leave it again.
    const int fd = int(port_.handle());
    QString gone;
    const auto left = [&]() -> qint64 {
        int queued = 0;
        if (!port_.isOpen())
            return port_.bytesToWrite() + 1;
        if (::ioctl(fd, TIOCOUTQ, &queued) != 0) {
            gone = QString::fromLocal8Bit(::strerror(errno));
            return port_.bytesToWrite() + 1;
        }
        return port_.bytesToWrite() + qMax(queued, 0);
    };
    const auto broken = [&] {
        return !gone.isEmpty() || !port_.isOpen()
            || (port_.error() != QSerialPort::NoError && port_.error() != QSerialPort::TimeoutError);
    };
    const auto reason = [&] { return gone.isEmpty() ? port_.errorString() : gone; };
    if (!waitDrained(left, broken, reason, error))
        return false;
    // The last characters in the transmitter: a few character times.
    if (::tcdrain(fd) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(::strerror(errno));
        return false;
    }
    return true;
}

void SerialLink::discard()
{
    if (!port_.isOpen())
        return;
    // Closing alone would let the driver send what it holds.
    port_.clear(QSerialPort::Output);
    port_.close();
}

void SerialLink::close()
{
    if (port_.isOpen())
        port_.close();
}

} // namespace tavolin
