// Points the stored link choice at a sign on this machine: the TCP page with
// 127.0.0.1 and the given port, as the send window reads it when it loads.
#pragma once

#include "settings/settings_file.h"

#include <QString>

namespace tavolin::test {

inline void chooseLoopbackSign(SettingsFile &settings, quint16 port)
{
    settings.write(ini::IsCom1, 4);  // the TCP/IP page
    settings.write(ini::IsIP, QStringLiteral("127.0.0.1"));
    settings.write(ini::Port, QString::number(port));
}

inline void chooseLoopbackSign(quint16 port)
{
    SettingsFile settings;
    chooseLoopbackSign(settings, port);
}

} // namespace tavolin::test
