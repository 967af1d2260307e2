/*
 * Keeps the process's one outbox in a slot; opening or resetting replaces it, so a reference
 * obtained earlier must not be used afterwards.
 */
#include "host/platform/Analytics.h"

#include "host/platform/ProcessSlot.h"
#include "host/platform/UserPaths.h"

namespace host {

namespace {
using Slot = ProcessSlot<AnalyticsOutbox>;
}

AnalyticsOutbox& Analytics::instance() { return Slot::get(); }

AnalyticsOutbox& Analytics::open(const std::filesystem::path& file) { return Slot::emplace(file); }

AnalyticsOutbox& Analytics::openDefault() { return open(UserPaths::analyticsOutboxFile()); }

void Analytics::reset() { Slot::emplace(); }

}  // namespace host
