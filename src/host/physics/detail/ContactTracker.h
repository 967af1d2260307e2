#pragma once

#include <cstdint>
#include <vector>

#include "host/core/Math.h"
#include "host/core/Ref.h"

class btCollisionDispatcher;

namespace host {
class Collider;
}

namespace host::bullet {

// Trigger overlaps and solid contacts between colliders from one step to the next, read from
// Bullet's contact manifolds, and the callbacks they cause.
class ContactTracker final {
public:
    // After a step: compares the touching pairs with the last step's and sends trigger exits,
    // enters and stays, then collision enters.
    void update(btCollisionDispatcher& dispatcher);
    // A collider leaves the simulation: its pairs end now, and unless silent, trigger overlaps
    // that were announced get their exits while both colliders still exist.
    void remove(Collider& collider, bool silent);
    // Colliders touching or overlapping `collider` at the last step.
    std::vector<Collider*> partners(const Collider& collider) const;
    int pairCount() const { return static_cast<int>(pairs_.size()); }
    // Forgets every pair without callbacks (teardown).
    void clear() { pairs_.clear(); }

private:
    struct Pair {
        std::uint64_t lo = 0, hi = 0;  // collider ids, lo < hi
        Ref<Collider> a, b;            // a has id lo
        bool trigger = false;
        bool announced = false;  // its enter was sent
    };
    // One manifold point, with a on the lo side.
    struct Point {
        Vec3 onA{0}, onB{0};
        Vec3 normalOnB{0};  // from b toward a
        float distance = 0;
        float impulse = 0;
    };
    struct Touch {
        Pair pair;
        std::size_t firstPoint = 0, pointCount = 0;
    };

    void gather(btCollisionDispatcher& dispatcher);
    Pair* find(std::uint64_t lo, std::uint64_t hi);
    // The pair as the last step left it; only while update() has not replaced pairs_ yet.
    const Pair* lastStep(std::uint64_t lo, std::uint64_t hi) const;
    void sendCollisionEnter(const Touch& first, const Touch* end);

    std::vector<Pair> pairs_;  // sorted by (lo, hi)
    std::vector<Touch> touches_;
    std::vector<Point> points_;
};

}  // namespace host::bullet
