#pragma once

#include <spdlog/common.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Records the lines logged while it exists, for tests that check what was logged. Holds the
// message text alone (no time or level prefix), the newest `capacity` lines.
class LogCapture final {
public:
    struct Line {
        spdlog::level::level_enum level;
        std::string text;
    };

    explicit LogCapture(std::size_t capacity = 4096);  // lines kept; older ones are dropped
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const;
    std::vector<std::string> texts(spdlog::level::level_enum level) const;  // lines of that level
    bool contains(std::string_view text) const;                             // some line is exactly text
    bool contains(spdlog::level::level_enum level, std::string_view text) const;
    std::size_t count(spdlog::level::level_enum level) const;
    void clear();

private:
    class Sink;
    std::shared_ptr<Sink> sink_;
};

}  // namespace host
