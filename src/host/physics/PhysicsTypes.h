#pragma once

#include <cstdint>

namespace host {

// How RigidBody::addForce, addTorque and addForceAtPosition read their vector.
enum class ForceMode {
    Force,           // N (N·m for torque), spread over the next step, divided by mass
    Acceleration,    // m/s² (rad/s² for torque), over the next step, mass ignored
    Impulse,         // N·s (N·m·s), at once, divided by mass
    VelocityChange,  // m/s (rad/s), at once, mass ignored
};

// Whether a query reports trigger colliders. UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// How a body's contacts are found: Continuous sweeps fast small bodies so they do not tunnel.
enum class CollisionDetectionMode { Discrete, Continuous };

// Axes along which a body may not move or about which it may not turn (world axes); combine
// with |.
enum RigidBodyConstraints : unsigned {
    kConstraintNone = 0,
    kFreezePositionX = 1u << 0,
    kFreezePositionY = 1u << 1,
    kFreezePositionZ = 1u << 2,
    kFreezeRotationX = 1u << 3,
    kFreezeRotationY = 1u << 4,
    kFreezeRotationZ = 1u << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// Scene-object layers as seen by physics: 0..31, masks with one bit per layer.
namespace layers {
inline constexpr int kCount = 32;
inline constexpr int kIgnoreRaycast = 2;  // never hit by queries using the default mask
inline constexpr int kAll = -1;
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycast);
inline constexpr std::uint32_t bit(int layer) { return 1u << (static_cast<unsigned>(layer) & 31u); }
inline constexpr bool inMask(int layer, int mask) { return (static_cast<std::uint32_t>(mask) & bit(layer)) != 0; }
}  // namespace layers

}  // namespace host
