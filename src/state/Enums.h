#pragma once

#include <array>
#include <utility>

#include "host/content/Reflect.h"

// Scope of the small shared enums.
class Enums final {
public:
    // The side a spawner fills and a damageable tank belongs to.
    enum class SpawnerType : int { Enemy = 0, Player = 1 };
    // Declared for scene data.
    enum class ScrollType : int { WithoutTripping = 0, Tripping = 1 };

    Enums() = delete;
};

template <>
struct host::EnumNames<Enums::SpawnerType> {
    static constexpr std::array<std::pair<Enums::SpawnerType, const char*>, 2> values{
        {{Enums::SpawnerType::Enemy, "Enemy"}, {Enums::SpawnerType::Player, "Player"}}};
};

template <>
struct host::EnumNames<Enums::ScrollType> {
    static constexpr std::array<std::pair<Enums::ScrollType, const char*>, 2> values{
        {{Enums::ScrollType::WithoutTripping, "WithoutTripping"}, {Enums::ScrollType::Tripping, "Tripping"}}};
};
