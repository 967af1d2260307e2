/*
 * The request is one atomic flag that stays set until clear(), however often it is made.
 */
#include "host/platform/QuitRequest.h"

#include <atomic>

namespace host {

namespace {
std::atomic<bool> requested{false};
}

void QuitRequest::requestQuit() { requested.store(true); }

bool QuitRequest::quitRequested() { return requested.load(); }

void QuitRequest::clear() { requested.store(false); }

}  // namespace host
