// The upload of one send request: the plan for the first pending request,
// its execution on a link with drains before every pause and at the end, and
// what is stored and cleared once it was sent.
#pragma once

#include "link/send_plan.h"
#include "link/send_request.h"

#include <functional>

namespace tavolin {

class Clock;
class Document;
class Pauser;
class SettingsFile;
class SignLink;

inline const QString DoneText = QStringLiteral("Готово!");
inline const QString UploadErrorText = QStringLiteral("Инициализировать ошибку ");  // one trailing blank
inline const QString ErrorTitle = QStringLiteral("Ошибка");
// A failed upload's message: the fixed first line, then where and why.
inline QString uploadFailureText(const QString &why)
{
    return why.isEmpty() ? UploadErrorText : UploadErrorText + QLatin1Char('\n') + why;
}
// The title of "Готово!": one trailing blank, two after the test request.
QString doneTitle(SendRequest request);

// The writes and pauses of a request, everything built before a byte goes out,
// so a frame that cannot be built sends nothing at all. The message is the
// document's stream as it stands (the document is not changed here).
std::optional<SendPlan> planRequest(SendRequest request, const SendRequests &values, const QByteArray &addressFrame,
                                    const Document &doc, const Clock &clock, QString *error = nullptr);

// Hands each write to the link; before every pause and at the end every byte
// is drained, so a pause is silence on the wire and success means the bytes
// have left. progress(j) runs before graphic j goes out, yield after each
// graphic's pause. Stops at the first failure.
bool executePlan(const SendPlan &plan, SignLink &link, Pauser &pauser, const std::function<void(int)> &progress,
                 const std::function<void()> &yield, QString *error = nullptr);

// After a request was sent: stores what belongs to it (chime, clock format,
// schedule slot), tells the graphic list that its graphics went out, and
// clears the request's flag (the work-time flags stay; their dialog clears
// them).
void finishRequest(SendRequest request, SendRequests &requests, SettingsFile &settings);

} // namespace tavolin
