// How the settings dialogs and the Send menu commands hand their values to
// the send window: each puts what its request carries into the send
// requests and opens the send window for exactly that request.
#pragma once

#include "link/send_request.h"
#include "settings/alarm_settings.h"
#include "settings/schedule_settings.h"
#include "settings/work_time_settings.h"

#include <functional>

class QWidget;

namespace tavolin {

class SettingsFile;

// The values of each request as the upload reads them.
void putAlarm(SendRequests &requests, const AlarmValues &values);
// Which request the work-time values make: the disabled mode or the times.
SendRequest putWorkTimes(SendRequests &requests, const WorkTimeValues &values);
void putSchedule(SendRequests &requests, const ScheduleValues &values);
TimeOfDayTexts timeOfDayTexts(const TimeOfDay &time);

// The Send menu commands that raise a request themselves; each opens the
// send window over the main window.
// "Установить время/дату": the clock in the stored format.
bool sendSetTime(SendWindowOpener &opener, const SettingsFile &settings);
// "Ежечасный сигнал тревоги включен" / "... выключен".
bool sendHourlyChime(SendWindowOpener &opener, bool on);
// "Тестирование".
bool sendTest(SendWindowOpener &opener);
// "Рабочее время": the dialog opens with the work-time request raised; it
// owns that flag from then on.
void showWorkTime(SendRequests &requests, const std::function<void()> &showDialog);

} // namespace tavolin
