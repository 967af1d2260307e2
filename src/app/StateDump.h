#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace host {
class SceneObject;
}

// The run-wide state for --dump: "GameControl" (every field of the battle state), "TankGame"
// (its statics) and "GameSettings" (every property and serialized field). GameSettings is read
// from the preferences store as its getters would read it, but without what they do besides:
// no log line, no generated nickname, no cache filled. None for any other name.
std::optional<nlohmann::json> dumpRunState(std::string_view name);

// The player's tank object (GameControl's tankPlayer), whatever its name; null when none.
const host::SceneObject* playerTankObject();
