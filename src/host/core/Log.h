#pragma once

#include <spdlog/spdlog.h>

// The diagnostic log: information, warning and error lines. The platform module configures the
// sinks (console, file, capture for tests); everything writes through the default logger.
namespace host::log {

template <class... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
    spdlog::info(format, std::forward<Args>(args)...);
}

template <class... Args>
void warning(fmt::format_string<Args...> format, Args&&... args) {
    spdlog::warn(format, std::forward<Args>(args)...);
}

template <class... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
    spdlog::error(format, std::forward<Args>(args)...);
}

}  // namespace host::log
