/*
 * Reads a battle's outcome from its analytics events and writes the run's results as one line of
 * JSON.
 */
#include "RunSummary.h"

#include <nlohmann/json.hpp>

std::optional<std::string> RunSummary::outcomeOf(const std::vector<std::string>& events) {
    static const std::pair<const char*, const char*> kinds[] = {
        {"android_win_battle_", "win"}, {"android_lose_battle_", "loss"}, {"android_time_end_battle_", "timeout"}};
    // Events are tried oldest first, so the first one that starts with a known prefix decides and
    // later ones are ignored.
    for (const std::string& e : events) {
        for (const auto& [prefix, outcome] : kinds) {
            if (e.rfind(prefix, 0) == 0) return outcome;
        }
    }
    return std::nullopt;
}

std::string RunSummary::toJson() const {
    nlohmann::json j;
    j["scene"] = scene;
    j["frames"] = frames;
    j["gameTime"] = gameTime;
    const auto outcome = outcomeOf(events);
    j["outcome"] = outcome ? nlohmann::json(*outcome) : nlohmann::json(nullptr);
    j["score"] = score;
    j["earnedMoney"] = earnedMoney;
    j["events"] = events;
    // The dump and the script problems appear only when there are some; the outcome is written
    // even when there is none, as null.
    if (!dump.empty()) j["dump"] = dump;
    if (!scriptProblems.empty()) j["scriptProblems"] = scriptProblems;
    return jsonLine(j);
}
