#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace host {
class SceneObject;
class World;
}  // namespace host

// What --dump WHAT shows at the end of a run. WHAT is an object path from the scene root
// ("HUD/Clock"), optionally ":Type" for one component ("HUD/Clock:ScreenUIAdriputes"); the
// names GameControl, TankGame and GameSettings dump the run-wide state (StateDump.h), and
// "player" the player's tank object whatever its name (null when there is none). An object is
//   {"name", "tag", "layer", "active", "activeInHierarchy", "position", "rotation",
//    "components": [{"type", "enabled", "fields"}]}
// with the world position and rotation (Euler degrees) and the components in the content
// format (references as object paths, null once gone). A path or type that names nothing gives
// {"error": "..."}. Reading has no side effects on the run.
nlohmann::json dumpRequest(const host::World& world, std::string_view request);

// One object as above; typeName empty: all its components.
nlohmann::json dumpObject(const host::SceneObject& object, std::string_view typeName);
