/*
 * Records events in memory, in the log and, given a path, in a file. The line is built before the
 * mutex is taken; the list, the log call and the append then happen under it, so threads sharing
 * an outbox keep the same order in all three. The file is opened and closed for each event.
 */
#include "host/platform/AnalyticsOutbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <nlohmann/json.hpp>
#include <system_error>

#include "host/core/Log.h"
#include "host/platform/Trace.h"

namespace host {

AnalyticsOutbox::AnalyticsOutbox(std::filesystem::path file) : file_(std::move(file)) {}

void AnalyticsOutbox::send(std::string_view eventName) noexcept {
    try {
        const auto now =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
        nlohmann::ordered_json entry;
        entry["time"] = now.count();
        entry["name"] = std::string(eventName);
        // Indent -1 keeps the entry on one line, and a newline inside a name is escaped. The
        // default error handler would throw on invalid UTF-8 and lose the event.
        const std::string line = entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        // Before the lock: a trace sink may read the outbox.
        trace::emit("analytics", {{"event", std::string(eventName)}});

        std::lock_guard lock(mutex_);
        sent_.emplace_back(eventName);
        log::info("analytics event {}", eventName);
        if (file_.empty()) return;
        const std::error_code error = append(line);
        // Failure, failure, success, failure gives two warnings: a success ends the run.
        if (error && !writeFailing_)
            log::warning("analytics outbox {} could not be written ({}); events are only logged", file_.string(),
                         error.message());
        writeFailing_ = static_cast<bool>(error);
    } catch (...) {
        // Analytics must never reach the game: drop the event.
    }
}

std::error_code AnalyticsOutbox::append(const std::string& line) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    const int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return {errno, std::generic_category()};
    // A short write sets no errno, so it is reported below as a full device.
    const ssize_t written = ::write(fd, line.data(), line.size());
    if (written < 0)
        ec = {errno, std::generic_category()};
    else if (static_cast<std::size_t>(written) != line.size())
        ec = std::make_error_code(std::errc::no_space_on_device);
    // Closing can reveal a late write error, but an earlier error is kept.
    if (::close(fd) != 0 && !ec) ec = {errno, std::generic_category()};
    return ec;
}

std::vector<std::string> AnalyticsOutbox::sentEvents() const {
    std::lock_guard lock(mutex_);
    return sent_;
}

// Needs no lock: the path is set only by the constructor.
const std::filesystem::path& AnalyticsOutbox::file() const { return file_; }

}  // namespace host
