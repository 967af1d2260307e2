/*
 * Decides whether two collision objects, or two single colliders, may touch. The broadphase gets a
 * coarse answer from the ObjectInfo summaries, which may let a compound through for the sake of
 * one child; the child callbacks then judge the exact collider pair. Ignored pairs live in a map
 * keyed by collider ids, while a count in each collider's state lets a check skip the map when
 * either side has none. Both sides of a pair therefore have to be counted together.
 */
#include "host/physics/detail/CollisionFilter.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "host/physics/Collider.h"
#include "host/physics/PhysicsTypes.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/RigidBody.h"
#include "host/physics/detail/BodyState.h"
#include "host/physics/detail/ColliderState.h"
#include "host/physics/detail/ObjectInfo.h"

namespace host::bullet {

namespace {

bool onDynamicBody(const ColliderState& s) { return s.body && !s.body->isKinematic(); }

// Gives the child list when the object stands for a whole body, and null when it stands for one
// standalone collider, which callers then use by itself.
const std::vector<Collider*>* childrenOf(const ObjectInfo& info) {
    return info.body && !info.collider && info.body->state() ? &info.body->state()->colliders : nullptr;
}

}  // namespace

// With every bit set, all layers collide until setLayersCollide clears a pair.
CollisionFilter::CollisionFilter() { rows_.fill(0xffffffffu); }

bool CollisionFilter::childShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ca = a ? static_cast<const Collider*>(a->getUserPointer()) : nullptr;
    const auto* cb = b ? static_cast<const Collider*>(b->getUserPointer()) : nullptr;
    // Shapes that cannot be traced to live colliders are not filtered here. The callback is a
    // plain global function without an instance, so the filter is reached through the first
    // collider's world.
    if (!ca || !cb || !ca->state() || !cb->state()) return true;
    return ca->state()->world->filter_->mayTouch(*ca, *cb);
}

void CollisionFilter::installChildCallbacks() {
    gCompoundChildShapePairCallback = &childShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &childShapesMayTouch;
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const ObjectInfo* a = infoOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const ObjectInfo* b = infoOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b) return false;
    return mayTouch(*a, *b);
}

bool CollisionFilter::mayTouch(const ObjectInfo& a, const ObjectInfo& b) const {
    // Colliders of one body never touch each other, and neither do two objects that lack the body
    // a contact needs.
    if (a.body && a.body == b.body) return false;
    if (a.trigger || b.trigger) {
        if (!a.body && !b.body) return false;
    } else if (!a.dynamic && !b.dynamic) {
        return false;
    }
    // One shared bit is enough: layer bits 0110 against a mask of 0100 leave 0100, so the pair
    // passes and its children are sorted out later.
    if ((a.layerBits & b.collidesWith) == 0) return false;
    // setIgnored raises the count on both partners, so if one side has no ignores, no pair between
    // the two can be ignored.
    if (!a.hasIgnores || !b.hasIgnores) return true;
    // Both carry ignored pairs: some pair of their colliders must still touch.
    const std::vector<Collider*>* ka = childrenOf(a);
    const std::vector<Collider*>* kb = childrenOf(b);
    const std::vector<Collider*> oneA{a.collider}, oneB{b.collider};
    for (const Collider* ca : ka ? *ka : oneA) {
        for (const Collider* cb : kb ? *kb : oneB) {
            if (ca && cb && mayTouch(*ca, *cb)) return true;
        }
    }
    return false;
}

bool CollisionFilter::mayTouch(const Collider& a, const Collider& b) const {
    const ColliderState* sa = a.state();
    const ColliderState* sb = b.state();
    if (!sa || !sb) return false;
    if (sa->body && sa->body == sb->body) return false;
    if (a.isTrigger() || b.isTrigger()) {
        if (!sa->body && !sb->body) return false;
    } else if (!onDynamicBody(*sa) && !onDynamicBody(*sb)) {
        return false;
    }
    if (!layersCollide(sa->layer, sb->layer)) return false;
    return !(sa->ignoreCount > 0 && sb->ignoreCount > 0 && ignored(a, b));
}

// One row answers for both directions because setLayersCollide writes both. The mask keeps the
// index inside the 32 rows, so 33 reads row 1.
bool CollisionFilter::layersCollide(int a, int b) const { return (rows_[a & 31] & layers::bit(b)) != 0; }

void CollisionFilter::setLayersCollide(int a, int b, bool collide) {
    a &= 31;
    b &= 31;
    if (collide) {
        rows_[a] |= layers::bit(b);
        rows_[b] |= layers::bit(a);
    } else {
        rows_[a] &= ~layers::bit(b);
        rows_[b] &= ~layers::bit(a);
    }
}

std::uint32_t CollisionFilter::collisionRow(int layer) const { return rows_[layer & 31]; }

// The smaller id goes first, so either argument order finds the same entry: ids 7 and 3 give {3,
// 7}. Both colliders must have a state.
CollisionFilter::Key CollisionFilter::keyOf(const Collider& a, const Collider& b) {
    const std::uint64_t ia = a.state()->id, ib = b.state()->id;
    return ia < ib ? Key{ia, ib} : Key{ib, ia};
}

bool CollisionFilter::ignored(const Collider& a, const Collider& b) const {
    if (!a.state() || !b.state()) return false;
    return ignored_.count(keyOf(a, b)) != 0;
}

bool CollisionFilter::setIgnored(Collider& a, Collider& b, bool ignore) {
    if (!a.state() || !b.state() || &a == &b) return false;
    const Key key = keyOf(a, b);
    const auto it = ignored_.find(key);
    // Asking for what already holds changes nothing. Without this exit a repeated call would shift
    // the counts away from the number of entries in the map.
    if (ignore == (it != ignored_.end())) return false;
    const int delta = ignore ? 1 : -1;
    a.state()->ignoreCount += delta;
    b.state()->ignoreCount += delta;
    if (ignore) {
        ignored_.emplace(key, std::make_pair(&a, &b));
    } else {
        ignored_.erase(it);
    }
    return true;
}

// Has to run while the collider still has its state, and its partners theirs, because the counts
// live there. The map keeps raw pointers, so the entries must be gone before the collider is.
std::vector<Collider*> CollisionFilter::forget(Collider& collider) {
    std::vector<Collider*> partners;
    if (!collider.state() || collider.state()->ignoreCount == 0) return partners;
    // The collider may be the second id of a key, where the map's order is no help, so the whole
    // map is walked.
    for (auto it = ignored_.begin(); it != ignored_.end();) {
        auto [a, b] = it->second;
        if (a == &collider || b == &collider) {
            Collider* other = a == &collider ? b : a;
            --other->state()->ignoreCount;
            partners.push_back(other);
            it = ignored_.erase(it);
        } else {
            ++it;
        }
    }
    collider.state()->ignoreCount = 0;
    return partners;
}

}  // namespace host::bullet
