#include "menu/TankWorlds.h"

std::string toString(TankWorlds world) {
    for (const auto& [value, name] : host::EnumNames<TankWorlds>::values) {
        if (value == world) return name;
    }
    return std::to_string(static_cast<int>(world));
}
