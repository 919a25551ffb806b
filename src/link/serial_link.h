// The serial link: COM1 to COM3 on QSerialPort at "9600,n,8,1".
#pragma once

#include "link/sign_link.h"

#include <QSerialPort>

namespace tavolin {

// The device behind COMn (1..3): $TAVOLIN_COMn when set (a USB adapter, a
// pseudo-terminal), else /dev/ttyS0 to /dev/ttyS2.
QString comDevicePath(int comPort);

class SerialLink : public SignLink {
public:
    // "9600,n,8,1": baud, parity n/e/o, data bits, stop bits.
    void setSettings(const QString &settings) { settings_ = settings; }
    const QString &settings() const { return settings_; }
    void setCommPort(int comPort) { commPort_ = comPort; }
    int commPort() const { return commPort_; }
    bool isOpen() const { return port_.isOpen(); }

    bool open(QString *error) override;
    bool write(const QByteArray &bytes, QString *error) override;
    bool drain(QString *error) override;
    void close() override;
    // Flushes the output queue (Qt's and the driver's) while the device is
    // still open, then closes it.
    void discard() override;
    // The device path of the last opening, else the one COMn names now.
    QString endpoint() const override { return path_.isEmpty() ? comDevicePath(commPort_) : path_; }

private:
    QSerialPort port_;
    QString settings_ = QStringLiteral("9600,n,8,1");
    int commPort_ = 1;
    QString path_;
};

} // namespace tavolin
