#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace host {

// Named analytics events, appended one JSON line each ({"time": <unix s>, "name": "<event>"})
// to a local outbox file for a later uploader, and logged. Sending never fails its caller.
class AnalyticsOutbox final {
public:
    explicit AnalyticsOutbox(std::filesystem::path file = {});  // empty: log and memory only

    // Records the event. An I/O error gives one warning per run of failures; the event is still
    // logged and listed.
    void send(std::string_view eventName) noexcept;

    std::vector<std::string> sentEvents() const;  // names sent through this outbox, oldest first
    const std::filesystem::path& file() const;

private:
    std::error_code append(const std::string& line);

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    std::vector<std::string> sent_;
    bool writeFailing_ = false;  // a warning was given for the current run of failures
};

}  // namespace host

// Notes
// - Each line is written with one write(2) on an O_APPEND descriptor, so lines from two
//   processes never interleave.
// - Names that are not valid UTF-8 have the bad bytes replaced by U+FFFD in the file.
