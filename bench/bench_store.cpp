// Delete in the graphic store: one settings read and one write, whatever the
// number of graphics that move down.
#include "bench_store.h"
#include "stats.h"

#include "graphics/lattice_store.h"
#include "settings/settings_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <iterator>

namespace tavolin::bench {

namespace {

using Clock = std::chrono::steady_clock;

// The settings of a store of n graphics under the given count. Delete never
// opens the pictures, so only their names are there.
QByteArray storeSettings(int n, int count)
{
    QByteArray bytes = "[Info]\r\nOpenHour=07\r\n[Lattic]\r\nIsIP=127.0.0.1\r\nPort=1024\r\n";
    for (int i = 1; i <= n; ++i)
        bytes += "CurrentLM" + QByteArray::number(i) + "=dzd" + QByteArray::number(i, 16).toUpper() + ".tmp\r\n";
    bytes += "TotalLM= " + QByteArray::number(count) + "\r\n";
    return bytes;
}

struct Store {
    int graphics;
    int count;
};

// The seconds one Delete of the first graphic takes, on a fresh copy of the
// settings; -1 when it fails.
double deleteFirst(const QString &folder, const QByteArray &settingsBytes, int count)
{
    QFile file(QStringLiteral("%1/Rivlane.ini").arg(folder));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(settingsBytes) != settingsBytes.size())
        return -1;
    file.close();
    SettingsFile settings(folder);
    LatticeStore store(settings);
    if (store.count() != count)  // the editor reads the store before it deletes
        return -1;
    QString error;
    const auto t0 = Clock::now();
    const bool deleted = store.deleteLattice(1, count, &error);
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    if (!deleted) {
        std::fprintf(stderr, "delete failed: %s\n", qPrintable(error));
        return -1;
    }
    return s;
}

} // namespace

std::vector<double> storeDeleteRatios(int reps)
{
    const Store stores[] = {{1000, 1000}, {2000, 2000}, {4000, 4000}, {4000, 16383}};
    constexpr int sizes = int(std::size(stores));
    QByteArray settings[sizes];
    for (int k = 0; k < sizes; ++k)
        settings[k] = storeSettings(stores[k].graphics, stores[k].count);
    QTemporaryDir dir;
    std::vector<double> relative[sizes];
    std::vector<double> ratios;
    for (int r = 0; r < reps; ++r) {
        double seconds[sizes];
        for (int k = 0; k < sizes; ++k) {
            seconds[k] = deleteFirst(dir.path(), settings[k], stores[k].count);
            if (seconds[k] < 0)
                return {};
        }
        for (int k = 0; k < sizes; ++k)
            relative[k].push_back(seconds[k] / seconds[0]);
        ratios.push_back(seconds[2] / seconds[0]);
    }
    std::printf("Delete of the first graphic, median time relative to a store of 1,000 graphics:\n");
    for (int k = 0; k < sizes; ++k) {
        const Summary s = summarize(relative[k]);
        std::printf("  %5d graphics%-22s %7.2f  (q1 %.2f, q3 %.2f)\n", stores[k].graphics,
                    stores[k].count != stores[k].graphics ? qPrintable(QStringLiteral(", count %1").arg(stores[k].count))
                                                          : "",
                    s.median, s.q1, s.q3);
    }
    return ratios;
}

} // namespace tavolin::bench
