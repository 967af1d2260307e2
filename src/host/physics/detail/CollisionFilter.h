#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace host {
class Collider;
}

namespace host::bullet {

struct ObjectInfo;

// Which colliders may touch: the layer matrix, ignored collider pairs, and the rule that a pair
// needs a body (a dynamic one unless a trigger is involved). Bullet asks it for object pairs in
// the broadphase and, through the compound child callbacks, for the children of compounds.
class CollisionFilter final : public btOverlapFilterCallback {
public:
    CollisionFilter();

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    bool mayTouch(const Collider& a, const Collider& b) const;
    bool mayTouch(const ObjectInfo& a, const ObjectInfo& b) const;

    bool layersCollide(int a, int b) const;
    void setLayersCollide(int a, int b, bool collide);
    std::uint32_t collisionRow(int layer) const;

    bool ignored(const Collider& a, const Collider& b) const;
    // Returns whether the entry changed; keeps each collider's ignore count.
    bool setIgnored(Collider& a, Collider& b, bool ignore);
    // Drops every entry of a collider; returns the partners whose counts dropped.
    std::vector<Collider*> forget(Collider& collider);

    // Installs the compound child callbacks (process-wide, they find each collider's world).
    static void installChildCallbacks();

private:
    static bool childShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b);

    using Key = std::pair<std::uint64_t, std::uint64_t>;
    static Key keyOf(const Collider& a, const Collider& b);

    std::array<std::uint32_t, 32> rows_;
    std::map<Key, std::pair<Collider*, Collider*>> ignored_;
};

}  // namespace host::bullet
