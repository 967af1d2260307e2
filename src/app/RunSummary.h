#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// Compact JSON text for the run's outputs (summary, balancing lines, trace): broken UTF-8 in a
// string (typed text, a stored nickname) comes out as U+FFFD instead of stopping the writer.
template <class Json>
std::string jsonLine(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The one JSON line a headless run prints last: what ran and how the battle ended.
struct RunSummary {
    std::string scene;
    long frames = 0;
    double gameTime = 0;              // s
    std::vector<std::string> events;  // analytics events as sent, oldest first
    int score = 0;
    int earnedMoney = 0;
    nlohmann::json dump = nlohmann::json::object();  // --dump WHAT: what it showed, by WHAT
    std::vector<std::string> scriptProblems;         // script actions that could not be done

    // "win", "loss" or "timeout" from the battle's analytics events; none while it goes on.
    static std::optional<std::string> outcomeOf(const std::vector<std::string>& events);
    std::string toJson() const;
};
