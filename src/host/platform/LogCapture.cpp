/*
 * Collects log messages in a bounded queue attached to the process logger from construction to
 * destruction. Logging threads write to the sink while the query methods work on a snapshot copied
 * under the same mutex, so no lock is held while they search.
 */
#include "host/platform/LogCapture.h"

#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <deque>
#include <mutex>

#include "host/platform/LogSetup.h"

namespace host {

class LogCapture::Sink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    // At least 1, because with 0 the first message would pop from an empty queue.
    explicit Sink(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

    std::vector<Line> snapshot() {
        std::lock_guard lock(mutex_);
        return {lines_.begin(), lines_.end()};
    }

    void clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

protected:
    // The base class already holds mutex_ when it calls this; locking it again would deadlock.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (lines_.size() == capacity_) lines_.pop_front();
        // The payload is only a view valid during the call, so the text is copied.
        lines_.push_back({msg.level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}

private:
    std::size_t capacity_;
    std::deque<Line> lines_;
};

// The sink is shared with the logger, so it must be detached explicitly on destruction.
LogCapture::LogCapture(std::size_t capacity) : sink_(std::make_shared<Sink>(capacity)) { LogSetup::addCapture(sink_); }

LogCapture::~LogCapture() { LogSetup::removeCapture(sink_); }

std::vector<LogCapture::Line> LogCapture::lines() const { return sink_->snapshot(); }

std::vector<std::string> LogCapture::texts(spdlog::level::level_enum level) const {
    std::vector<std::string> out;
    // Texts are moved out of the snapshot, so the recorded lines stay intact.
    for (Line& l : sink_->snapshot())
        if (l.level == level) out.push_back(std::move(l.text));
    return out;
}

bool LogCapture::contains(std::string_view text) const {
    const auto all = sink_->snapshot();
    return std::any_of(all.begin(), all.end(), [&](const Line& l) { return l.text == text; });
}

bool LogCapture::contains(spdlog::level::level_enum level, std::string_view text) const {
    const auto all = sink_->snapshot();
    return std::any_of(all.begin(), all.end(), [&](const Line& l) { return l.level == level && l.text == text; });
}

std::size_t LogCapture::count(spdlog::level::level_enum level) const {
    const auto all = sink_->snapshot();
    return static_cast<std::size_t>(
        std::count_if(all.begin(), all.end(), [&](const Line& l) { return l.level == level; }));
}

void LogCapture::clear() { sink_->clear(); }

}  // namespace host
