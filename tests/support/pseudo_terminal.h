// A pseudo-terminal pair standing in for a COM port: the program opens the
// far end (`path`) as its device, the test reads what arrives at the master.
#pragma once

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace tavolin::test {

struct PseudoTerminal {
    PseudoTerminal()
    {
        char name[256] = {};
        if (::openpty(&master, &slave, name, nullptr, nullptr) == 0) {
            ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
            path = QString::fromLocal8Bit(name);
        }
    }
    ~PseudoTerminal()
    {
        if (master >= 0)
            ::close(master);
        if (slave >= 0)
            ::close(slave);
    }
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    // Appends what the master holds now to `into`; the number of bytes.
    qsizetype readNow(QByteArray &into) const
    {
        const qsizetype before = into.size();
        char buf[4096];
        for (;;) {
            const ssize_t got = ::read(master, buf, sizeof buf);
            if (got <= 0)
                break;
            into.append(buf, qsizetype(got));
        }
        return into.size() - before;
    }
    // Everything that arrives from now on, until nothing has come for
    // quietMs or the far end hung up.
    QByteArray untilQuiet(int quietMs) const
    {
        QByteArray got;
        for (;;) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, quietMs) <= 0 || readNow(got) == 0)
                break;
        }
        return got;
    }

    int master = -1;
    int slave = -1;
    QString path;   // empty when no pair could be opened
};

} // namespace tavolin::test
