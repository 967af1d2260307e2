#pragma once

#include <optional>

#include "host/core/Component.h"
#include "host/core/Math.h"
#include "host/core/PerWorld.h"
#include "host/core/Ref.h"

namespace host {
template <class T>
class Reflector;
class Terrain;
}  // namespace host

// Makes a battlefield's generated ground solid: fills the TerrainCollider of its object (adding one
// when there is none) with the heights of the Terrain on it, sample for sample, so rays, the
// navmesh and the drawn ground agree. Goes after the Terrain on its object.
class BattlefieldGround final : public host::Component {
public:
    // World height of the loaded battlefield's ground under a world point, or none when the world
    // has no generated ground there.
    static std::optional<float> heightAt(host::Vec3 world);

    // Fields in content files: none.
    static void reflect(host::Reflector<BattlefieldGround>& r);

    // Once, when first active: copies the generated heights into the collider.
    void OnCreate() override;

private:
    static inline host::PerWorld<BattlefieldGround> latest_;  // the ground made last, while it lives
};
