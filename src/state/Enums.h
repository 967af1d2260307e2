#pragma once

// Scope of the small shared enums.
class Enums final {
public:
    // The side a spawner fills and a damageable tank belongs to.
    enum class SpawnerType : int { Enemy = 0, Player = 1 };
    // Declared for scene data.
    enum class ScrollType : int { WithoutTripping = 0, Tripping = 1 };

    Enums() = delete;
};
