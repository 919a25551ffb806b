// The order of writes and pauses in which each request goes to the signs,
// as a plan that the send window executes on its link.
#pragma once

#include "link/frames.h"

#include <QByteArray>
#include <QImage>
#include <QList>

#include <optional>

namespace tavolin {

class Clock;

inline constexpr int WorkTimePauseMs = 500;   // between the switch-on and switch-off frames
inline constexpr int GraphicPauseMs = 1650;   // after every graphic frame

// One step of a plan: write these bytes, or wait this long writing nothing.
// An executor hands every byte to the link and drains it before a pause and
// at the end, so a pause is silence on the wire and not bytes still queued.
struct SendStep {
    enum class Kind { Write, Pause };
    Kind kind = Kind::Write;
    QByteArray bytes;       // Write
    int milliseconds = 0;   // Pause
    int graphic = 0;        // a graphic frame's list position 1..8 (for the progress mark), else 0

    static SendStep write(const QByteArray &bytes, int graphic = 0) { return {Kind::Write, bytes, 0, graphic}; }
    static SendStep pause(int milliseconds) { return {Kind::Pause, {}, milliseconds, 0}; }
    friend bool operator==(const SendStep &, const SendStep &) = default;
};

using SendPlan = QList<SendStep>;

// The concatenated bytes of a plan's writes (what the sign receives).
QByteArray planBytes(const SendPlan &plan);

// Every request but the graphic list opens with the address frame.
SendPlan planTest(const QByteArray &addressFrame);
SendPlan planHourlyChime(const QByteArray &addressFrame, bool chimeOn);
// Reads the clock once, when the plan is made.
SendPlan planSetClock(const QByteArray &addressFrame, const Clock &clock, bool hour24);
SendPlan planAlarm(const QByteArray &addressFrame, int count, int interval);
// Switch-on frame, pause, the address frame again, switch-off frame.
std::optional<SendPlan> planWorkTimes(const QByteArray &addressFrame, const TimeOfDayTexts &on, const TimeOfDayTexts &off);
SendPlan planWorkTimesDisabled(const QByteArray &addressFrame);
std::optional<SendPlan> planSchedule(const QByteArray &addressFrame, const ScheduleSlot &slot);
// One graphic frame per graphic, each carrying the address frame, each
// followed by its pause; no address frame of its own. The graphics are the
// chosen list in order, one pixel per dot. Nothing is planned when one of
// them cannot be converted, so a failed conversion sends nothing at all.
std::optional<SendPlan> planGraphicList(const QByteArray &addressFrame, const QList<QImage> &graphics);
SendPlan planMessage(const QByteArray &addressFrame, const QByteArray &messageStream);

} // namespace tavolin
