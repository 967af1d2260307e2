#pragma once

#include "host/core/Math.h"

namespace host {
class SceneObject;
}

// What the player can see of the enemy, as the screen shows it: enemies inside the main camera's
// view with nothing in between, and enemies within the radar's range. Nothing else: the bot has
// no knowledge a player would not have.
class BotSight final {
public:
    static constexpr float kRadarRange = 100.0f;  // m, the radar's default world range
    static constexpr const char* kEnemyTag = "Enemy";

    // The nearest enemy the player sees from `eye` (the tank's position), or null.
    static host::SceneObject* nearestVisibleEnemy(host::Vec3 eye);
    // Whether the main camera shows `target` unobstructed.
    static bool onScreen(host::SceneObject& target);
    // Whether a straight shot from `from` reaches `target` (its own colliders or nothing else).
    static bool clearShot(host::Vec3 from, host::SceneObject& target);
};
