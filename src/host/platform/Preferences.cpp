/*
 * Keeps the store in one ProcessSlot; open() and reset() destroy the current store before making
 * the next, so references handed out earlier dangle.
 */
#include "host/platform/Preferences.h"

#include "host/platform/ProcessSlot.h"
#include "host/platform/UserPaths.h"

namespace host {

namespace {
using Slot = ProcessSlot<PreferencesStore>;
}

PreferencesStore& Preferences::instance() { return Slot::get(); }

PreferencesStore& Preferences::open(const std::filesystem::path& file) { return Slot::emplace(file); }

PreferencesStore& Preferences::openDefault() { return open(UserPaths::preferencesFile()); }

void Preferences::reset() { Slot::emplace(); }

}  // namespace host
