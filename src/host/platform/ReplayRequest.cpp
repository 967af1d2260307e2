/*
 * One unlocked process-wide flag, so repeated requests before a take() collapse into one.
 */
#include "host/platform/ReplayRequest.h"

namespace host {

namespace {
bool requested = false;
}

void ReplayRequest::request() { requested = true; }

bool ReplayRequest::take() {
    const bool was = requested;
    requested = false;
    return was;
}

}  // namespace host
