#pragma once

#include <optional>
#include <string>
#include <vector>

// The one JSON line a headless run prints last: what ran and how the battle ended.
struct RunSummary {
    std::string scene;
    long frames = 0;
    double gameTime = 0;              // s
    std::vector<std::string> events;  // analytics events as sent, oldest first
    int score = 0;
    int earnedMoney = 0;

    // "win", "loss" or "timeout" from the battle's analytics events; none while it goes on.
    static std::optional<std::string> outcomeOf(const std::vector<std::string>& events);
    std::string toJson() const;
};
