#pragma once

#include <string>
#include <string_view>

// The one analytics sender: custom events by name alone.
class StatisticsUtil final {
public:
    static const std::string platform;  // "android"

    // Sends platform + "_" + eventName; the outcome of the send never reaches the caller.
    static void trackEvent(std::string_view eventName);

    StatisticsUtil() = delete;
};
