// The upload of one send request.
#include "link/upload_dispatcher.h"

#include "link/message_stream.h"
#include "link/sign_link.h"
#include "platform/services.h"
#include "settings/settings_file.h"

namespace tavolin {

// The Test title differs from every other request's title only by one more trailing space.
QString doneTitle(SendRequest request)
{
    return request == SendRequest::Test ? QStringLiteral("DI duv AD-evizara  ") : QStringLiteral("DI duv AD-evizara ");
}

namespace {
// A graphic as the list shows it, four pixels per dot each way, brought to
// one pixel per dot.
QImage toDots(const QImage &picture)
{
    // An image smaller than 4 pixels in either direction has no whole dot, so it becomes a null
    // image. Example: 64x32 becomes 16x8. FastTransformation picks single pixels rather than
    // blending them, so each dot stays fully on or off.
    if (picture.isNull() || picture.width() < 4 || picture.height() < 4)
        return {};
    return picture.scaled(picture.width() / 4, picture.height() / 4, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}
} // namespace

// Each request kind goes to its own plan builder, fed from the request values. Only a Message
// first has to encode the document, and it can fail with its own reason. Any builder that yields
// no plan gets the generic reason.
std::optional<SendPlan> planRequest(SendRequest request, const SendRequests &v, const QByteArray &addressFrame,
                                    const Document &doc, const Clock &clock, QString *error)
{
    std::optional<SendPlan> plan;
    switch (request) {
    case SendRequest::Test: plan = planTest(addressFrame); break;
    case SendRequest::HourlyChime: plan = planHourlyChime(addressFrame, v.HourlyAlarmOn); break;
    case SendRequest::SetTime: plan = planSetClock(addressFrame, clock, v.hour24); break;
    case SendRequest::Alarm: plan = planAlarm(addressFrame, v.alarmCount, v.alarmInterval); break;
    case SendRequest::WorkTimeOff: plan = planWorkTimesDisabled(addressFrame); break;
    case SendRequest::WorkTime: plan = planWorkTimes(addressFrame, v.workOn, v.workOff); break;
    case SendRequest::Schedule: plan = planSchedule(addressFrame, v.schedule); break;
    case SendRequest::GraphicList: {
        QList<QImage> dots;
        for (const QImage &picture : v.graphics)
            dots << toDots(picture);
        plan = planGraphicList(addressFrame, dots);
        break;
    }
    case SendRequest::Message: {
        QString why;
        const auto stream = encodeMessageStream(doc, &why);
        if (!stream) {
            // Returning here keeps the encoder's reason from being overwritten by the generic text
            // below.
            setError(error, QStringLiteral("Сообщение нельзя закодировать: ") + why);
            return std::nullopt;
        }
        plan = planMessage(addressFrame, *stream);
        break;
    }
    }
    if (!plan)
        setError(error, QStringLiteral("Кадр нельзя собрать из значений запроса"));
    return plan;
}

// Byte steps are only queued on the link. Each pause first drains the link, so the pause starts
// once the bytes have left this machine, and a final drain covers the bytes after the last pause.
// The first failure stops the plan, and its reason is left in error.
bool executePlan(const SendPlan &plan, SignLink &link, Pauser &pauser, const std::function<void(int)> &progress,
                 const std::function<void()> &yield, QString *error)
{
    for (const SendStep &step : plan) {
        if (step.kind == SendStep::Kind::Pause) {
            if (!link.drain(error))
                return false;
            pauser.pause(step.milliseconds);
            if (yield)
                yield();
            continue;
        }
        // Progress is reported before a graphic's bytes are written, and only for steps numbered
        // above 0.
        if (step.graphic > 0 && progress)
            progress(step.graphic);
        if (!link.write(step.bytes, error))
            return false;
    }
    return link.drain(error);
}

void finishRequest(SendRequest request, SendRequests &requests, SettingsFile &settings)
{
    switch (request) {
    case SendRequest::HourlyChime:
        // The flags are stored as -1 for on and 0 for off, as is Hour24 below.
        settings.write(ini::ZhenDianBaoShiSwith, requests.HourlyAlarmOn ? -1 : 0);
        break;
    case SendRequest::SetTime:
        settings.write(ini::Hour24, requests.hour24 ? -1 : 0);
        break;
    case SendRequest::Schedule: {
        const int s = requests.scheduleSlot;
        // A slot outside 0..9 writes nothing, but the request's flag is still cleared below.
        if (s < 0 || s > 9)
            break;
        const ScheduleSlot &slot = requests.schedule;
        settings.write(ini::scheduleFile(s), QString::number(s));
        // The lists hold "00".."59", so the text shown is the index written
        // with two digits.
        const auto index = [](const QString &text) { return text.left(2).toInt(); };
        settings.writeTime(ini::teShuOpenHour(s), index(slot.startHour));
        settings.writeTime(ini::teShuOpenMinute(s), index(slot.startMinute));
        settings.writeTime(ini::teShuCloseHour(s), index(slot.endHour));
        settings.writeTime(ini::teShuCloseMinute(s), index(slot.endMinute));
        for (int d = 0; d < 7; ++d)
            settings.WriteIniString(ini::scheduleSection(s), ini::xingQi(s, d).key,
                                    slot.weekdays[size_t(d)] ? QStringLiteral("1") : QStringLiteral("0"));
        for (int m = 0; m < MessageFileChoices; ++m)
            settings.WriteIniString(ini::scheduleSection(s), ini::fileChoice(s, m).key,
                                    slot.files.test(size_t(m)) ? QStringLiteral("1") : QStringLiteral("0"));
        break;
    }
    case SendRequest::GraphicList:
        if (requests.graphicsSent)
            requests.graphicsSent();
        break;
    default:
        break;
    }
    // WorkTime and WorkTimeOff keep their flag set after the request is finished; every other
    // request clears it.
    if (request != SendRequest::WorkTime && request != SendRequest::WorkTimeOff) {
        if (bool *flag = requests.flag(request))
            *flag = false;
    }
}

} // namespace tavolin
