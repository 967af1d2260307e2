#pragma once

#include <filesystem>

#include "host/platform/PreferencesStore.h"

namespace host {

// The process-wide preferences store the game reads and writes through. Until open() is called
// it is a memory-only store, which is what tests get. Do not keep the returned reference across
// open()/reset(): ask instance() at each use.
class Preferences final {
public:
    static PreferencesStore& instance();
    static PreferencesStore& open(const std::filesystem::path& file);  // replaces the current store
    static PreferencesStore& openDefault();                            // UserPaths::preferencesFile()
    static void reset();                                               // back to an empty memory store
};

}  // namespace host
