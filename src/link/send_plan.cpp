// The order of writes and pauses in which each request goes to the signs.
#include "link/send_plan.h"

#include "platform/services.h"

namespace tavolin {

namespace {
SendPlan addressed(const QByteArray &addressFrame, const QByteArray &frame)
{
    // The address frame is written before the request itself.
    return {SendStep::write(addressFrame), SendStep::write(frame)};
}
} // namespace

QByteArray planBytes(const SendPlan &plan)
{
    QByteArray out;
    // Pauses add no bytes, so planWorkTimes yields address, on frame, address, off frame back to
    // back.
    for (const SendStep &step : plan) {
        if (step.kind == SendStep::Kind::Write)
            out += step.bytes;
    }
    return out;
}

SendPlan planTest(const QByteArray &addressFrame)
{
    return addressed(addressFrame, TestFrame());
}

SendPlan planHourlyChime(const QByteArray &addressFrame, bool chimeOn)
{
    return addressed(addressFrame, HourlyFrame(chimeOn));
}

SendPlan planSetClock(const QByteArray &addressFrame, const Clock &clock, bool hour24)
{
    // The clock is read once, while the plan is built, so the time sent is the time of planning,
    // not of the write.
    return addressed(addressFrame, ClockFrame(clock.now(), hour24));
}

SendPlan planAlarm(const QByteArray &addressFrame, int count, int interval)
{
    return addressed(addressFrame, AlarmFrame(count, interval));
}

std::optional<SendPlan> planWorkTimes(const QByteArray &addressFrame, const TimeOfDayTexts &on, const TimeOfDayTexts &off)
{
    const auto onFrame = OnTimeFrame(on);
    const auto offFrame = OffTimeFrame(off);
    // Either frame failing refuses the whole plan, so neither half of the pair goes out.
    if (!onFrame || !offFrame)
        return std::nullopt;
    // The address is repeated after the pause so the off frame is addressed on its own.
    return SendPlan{SendStep::write(addressFrame), SendStep::write(*onFrame), SendStep::pause(WorkTimePauseMs),
                    SendStep::write(addressFrame), SendStep::write(*offFrame)};
}

SendPlan planWorkTimesDisabled(const QByteArray &addressFrame)
{
    // The "00" texts always make both frames, so the dereference never meets an empty optional.
    return *planWorkTimes(addressFrame, disabledTimeOfDay(), disabledTimeOfDay());
}

std::optional<SendPlan> planSchedule(const QByteArray &addressFrame, const ScheduleSlot &slot)
{
    const auto frame = ScheduleFrame(slot);
    if (!frame)
        return std::nullopt;
    return addressed(addressFrame, *frame);
}

std::optional<SendPlan> planGraphicList(const QByteArray &addressFrame, const QList<QImage> &graphics)
{
    // More than eight graphics would need letters past "H".
    if (graphics.size() > GraphicListMax)
        return std::nullopt;
    SendPlan plan;
    for (int j = 1; j <= graphics.size(); ++j) {
        const auto bits = BmpBits(graphics.at(j - 1));
        if (!bits)
            return std::nullopt;
        // BmpFrame cannot refuse here: j stays in 1..8 and BmpBits returns 280 bytes. A pause
        // follows every graphic, the last included; an empty list gives an empty plan.
        plan << SendStep::write(*BmpFrame(addressFrame, j, *bits), j) << SendStep::pause(GraphicPauseMs);
    }
    return plan;
}

SendPlan planMessage(const QByteArray &addressFrame, const QByteArray &messageStream)
{
    return addressed(addressFrame, messageStream);
}

} // namespace tavolin
