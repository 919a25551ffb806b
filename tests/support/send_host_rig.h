// A send window host over fakes (a document, scripted questions, recorded
// pauses, a fixed clock), for tests that open the real send window and drive
// it.
#pragma once

#include "document/document.h"
#include "link/send_request.h"
#include "link/ui/send_window_opener.h"
#include "support/fake_services.h"
#include "support/scripted_prompter.h"

namespace tavolin::test {

struct SendHostRig {
    Document doc;
    ScriptedPrompter prompter;
    RecordingPauser pauser;
    FixedClock clock;
    SendRequests requests;
    SendWindowHost host{requests, doc, prompter, pauser, clock, nullptr, nullptr};
};

} // namespace tavolin::test
