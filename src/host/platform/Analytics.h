#pragma once

#include <filesystem>

#include "host/platform/AnalyticsOutbox.h"

namespace host {

// The process-wide analytics outbox the game sends through. Until open() is called it keeps
// events in memory and the log only, which is what tests get. Ask instance() at each use.
class Analytics final {
public:
    static AnalyticsOutbox& instance();
    static AnalyticsOutbox& open(const std::filesystem::path& file);  // replaces the current outbox
    static AnalyticsOutbox& openDefault();                            // UserPaths::analyticsOutboxFile()
    static void reset();                                              // back to an empty memory outbox
};

}  // namespace host
