#pragma once

#include <array>
#include <string>
#include <utility>

#include "host/content/Reflect.h"

// The battlefields; a value's name is the name of its battle scene.
enum class TankWorlds : int { Battlefield = 0, TankDesertScene = 1, Summertank = 2, Winter = 3 };

// The scene name of a battlefield; a value outside the enum as its decimal number.
std::string toString(TankWorlds world);

template <>
struct host::EnumNames<TankWorlds> {
    static constexpr std::array<std::pair<TankWorlds, const char*>, 4> values{
        {{TankWorlds::Battlefield, "Battlefield"},
         {TankWorlds::TankDesertScene, "TankDesertScene"},
         {TankWorlds::Summertank, "Summertank"},
         {TankWorlds::Winter, "Winter"}}};
};
