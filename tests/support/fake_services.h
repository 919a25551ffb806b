// Instant, deterministic clock, pauser, beeper and foreground test for tests.
#pragma once

#include "platform/services.h"

#include <QList>

#include <functional>

namespace tavolin::test {

class FixedClock : public Clock {
public:
    explicit FixedClock(const QDateTime &time = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))) : time_(time) {}
    QDateTime now() const override
    {
        ++reads;
        return time_;
    }
    void set(const QDateTime &time) { time_ = time; }
    void advance(qint64 seconds) { time_ = time_.addSecs(seconds); }
    mutable int reads = 0;  // how often the time was read

private:
    QDateTime time_;
};

class RecordingPauser : public Pauser {
public:
    void pause(int milliseconds) override
    {
        pauses.append(milliseconds);
        if (onPause)
            onPause(milliseconds);
    }
    // Runs at each pause, e.g. to let a test endpoint answer in between.
    std::function<void(int)> onPause;
    int total() const
    {
        int sum = 0;
        for (int p : pauses)
            sum += p;
        return sum;
    }
    QList<int> pauses;
};

class CountingBeeper : public Beeper {
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

class FixedForeground : public Foreground {
public:
    explicit FixedForeground(bool foreground = true) : foreground(foreground) {}
    bool isForeground() const override { return foreground; }
    bool foreground;
};

} // namespace tavolin::test
