/*
 * Turns Bullet's contact manifolds into enter, stay and exit callbacks between collider pairs.
 * Each update gathers the touching points, sorts them by collider ids, reduces them to one entry
 * per pair and compares that list with the one kept from the previous update. The new list is
 * stored before the first callback goes out, so a callback that leads to remove edits current
 * data. Triggers get all three phases, solid pairs only the enter.
 */
#include "host/physics/detail/ContactTracker.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "host/core/Behaviour.h"
#include "host/core/SceneObject.h"
#include "host/physics/Collider.h"
#include "host/physics/Collision.h"
#include "host/physics/RigidBody.h"
#include "host/physics/detail/BodyState.h"
#include "host/physics/detail/BulletMath.h"
#include "host/physics/detail/ColliderState.h"
#include "host/physics/detail/ObjectInfo.h"

namespace host::bullet {

namespace {

enum class Phase { Enter, Stay, Exit };

// Every Behaviour on the collider's object and, when different, on its body's object.
std::vector<Behaviour*> receiversOf(const Collider& collider) {
    std::vector<Behaviour*> out;
    SceneObject* object = collider.sceneObject();
    if (!object) return out;
    out = object->getComponents<Behaviour>();
    const RigidBody* body = collider.attachedRigidbody();
    if (body && body->sceneObject() && body->sceneObject() != object) {
        for (Behaviour* b : body->sceneObject()->getComponents<Behaviour>()) out.push_back(b);
    }
    return out;
}

// skipDying: during a collider's removal, objects on their way out hear nothing.
template <class F>
void sendTo(const Collider& side, bool skipDying, F&& call) {
    // The receivers are listed up front, but each is tested right before its call, so one that an
    // earlier callback disabled is passed over.
    for (Behaviour* b : receiversOf(side)) {
        if (!b->isActiveAndEnabled()) continue;
        if (skipDying && b->sceneObject()->markedForDestroy()) continue;
        call(*b);
    }
}

// The handles are tested again before every call, because a receiver that has just run may have
// left one of them empty.
void sendTrigger(Phase phase, const Ref<Collider>& a, const Ref<Collider>& b, bool skipDying) {
    const auto call = [phase](Behaviour& receiver, Collider& other) {
        switch (phase) {
            case Phase::Enter:
                receiver.OnTriggerEnter(other);
                break;
            case Phase::Stay:
                receiver.OnTriggerStay(other);
                break;
            case Phase::Exit:
                receiver.OnTriggerExit(other);
                break;
        }
    };
    if (!a || !b) return;
    sendTo(*a, skipDying, [&](Behaviour& r) {
        if (b) call(r, *b);
    });
    if (!a || !b) return;
    sendTo(*b, skipDying, [&](Behaviour& r) {
        if (a) call(r, *a);
    });
}

// Velocity of a body's point just before the step, since the step's contacts have already changed
// the current one. It adds spin to travel: moving at (2, 0, 0) while turning at (0, 0, 3), a point
// at (0, 1, 0) from the centre of mass moves at (-1, 0, 0). Without a body it counts as standing
// still.
Vec3 preStepPointVelocity(const RigidBody* body, Vec3 point) {
    if (!body || !body->state()) return Vec3(0);
    const BodyState& s = *body->state();
    return s.preStepVelocity + glm::cross(s.preStepAngularVelocity, point - body->worldCenterOfMass());
}

}  // namespace

void ContactTracker::gather(btCollisionDispatcher& dispatcher) {
    touches_.clear();
    points_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const ObjectInfo* ia = infoOf(m->getBody0());
        const ObjectInfo* ib = infoOf(m->getBody1());
        if (!ia || !ib) continue;
        // Consecutive points of one pair share a Touch. A manifold between compounds can switch
        // between children and return, so one pair may end up with several touches, which update
        // joins again.
        Touch* current = nullptr;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // The two indices of a contact point tell which child of a compound was hit, so the
            // collider is looked up for each point rather than once per manifold.
            Collider* ca = ia->colliderAt(p.m_index0);
            Collider* cb = ib->colliderAt(p.m_index1);
            if (!ca || !cb || ca == cb || !ca->state() || !cb->state()) continue;
            const bool trigger = ca->isTrigger() || cb->isTrigger();
            // Triggers overlap only when the shapes intersect; solid pairs touch while Bullet keeps a point.
            if (trigger && p.getDistance() >= 0) continue;
            // The collider with the smaller id becomes a, whatever order Bullet used. With ids 9
            // and 4 the two are swapped, so onA is read from Bullet's B side and the normal
            // changes sign to keep pointing from b to a.
            const bool swapped = ca->state()->id > cb->state()->id;
            if (swapped) std::swap(ca, cb);
            if (!current || current->pair.a.get() != ca || current->pair.b.get() != cb) {
                Touch t;
                t.pair.lo = ca->state()->id;
                t.pair.hi = cb->state()->id;
                t.pair.a = ca;
                t.pair.b = cb;
                t.pair.trigger = trigger;
                // Points are found by index, so the touches can be sorted afterwards while points_
                // stays as it is.
                t.firstPoint = points_.size();
                touches_.push_back(std::move(t));
                // Adding a touch can move the array, so the pointer is taken anew after each
                // addition.
                current = &touches_.back();
            }
            Point pt;
            pt.onA = toGlm(swapped ? p.getPositionWorldOnB() : p.getPositionWorldOnA());
            pt.onB = toGlm(swapped ? p.getPositionWorldOnA() : p.getPositionWorldOnB());
            pt.normalOnB = toGlm(swapped ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
            pt.distance = p.getDistance();
            pt.impulse = p.getAppliedImpulse();
            points_.push_back(pt);
            ++current->pointCount;
        }
    }
    // Sorting brings the touches of one pair together and gives the order that the search and the
    // comparison in update depend on. Being stable, it keeps points of a pair in the order they
    // were gathered.
    std::stable_sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
        return x.pair.lo != y.pair.lo ? x.pair.lo < y.pair.lo : x.pair.hi < y.pair.hi;
    });
}

// Binary search, valid only while pairs_ is sorted by lo and then hi. Erasing entries in remove
// keeps that order.
ContactTracker::Pair* ContactTracker::find(std::uint64_t lo, std::uint64_t hi) {
    const auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::make_pair(lo, hi),
                                     [](const Pair& p, const std::pair<std::uint64_t, std::uint64_t>& k) {
                                         return p.lo != k.first ? p.lo < k.first : p.hi < k.second;
                                     });
    return it != pairs_.end() && it->lo == lo && it->hi == hi ? &*it : nullptr;
}

const ContactTracker::Pair* ContactTracker::lastStep(std::uint64_t lo, std::uint64_t hi) const {
    return const_cast<ContactTracker*>(this)->find(lo, hi);
}

void ContactTracker::update(btCollisionDispatcher& dispatcher) {
    gather(dispatcher);

    // One entry per collider pair; groups index the first touch of each.
    std::vector<Pair> next;
    std::vector<std::size_t> groups;
    std::vector<bool> started;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        const Pair& p = touches_[i].pair;
        // Equal pairs are neighbours after the sort, so comparing with the last entry is enough to
        // skip repeats.
        if (!next.empty() && next.back().lo == p.lo && next.back().hi == p.hi) continue;
        const Pair* old = lastStep(p.lo, p.hi);
        next.push_back(p);
        // The flag carries over from the previous update, so a trigger pair that has had its enter
        // does not get another.
        next.back().announced = old && old->announced;
        groups.push_back(i);
        started.push_back(old == nullptr);
    }
    std::vector<Pair> ended;
    std::size_t k = 0;
    // Both lists are sorted, so one pass finds the pairs that are gone: old (1,2), (1,5), (3,4)
    // against new (1,5), (3,4) leaves (1,2) as ended.
    for (const Pair& old : pairs_) {
        while (k < next.size() && (next[k].lo < old.lo || (next[k].lo == old.lo && next[k].hi < old.hi))) ++k;
        if (k == next.size() || next[k].lo != old.lo || next[k].hi != old.hi) ended.push_back(old);
    }
    // This has to be a copy: the loops below walk next while callbacks may remove entries from
    // pairs_.
    pairs_ = next;

    for (const Pair& p : ended) {
        if (p.trigger && p.announced) sendTrigger(Phase::Exit, p.a, p.b, false);
    }
    // Every overlapping pair stays each step, its first one included (after its enter).
    // Callbacks may end pairs (a collider disabled in OnTriggerEnter): look each one up again.
    for (const Pair& p : next) {
        if (!p.trigger || !p.a || !p.b || !p.a->state() || !p.b->state()) continue;
        Pair* live = find(p.lo, p.hi);
        if (!live) continue;
        if (!live->announced) {
            // Set before the call, so that if OnTriggerEnter leads to the pair's removal, remove
            // sees an announced pair and sends the matching exit. The pointer is not used after
            // the call, since a removal can shift the entries.
            live->announced = true;
            sendTrigger(Phase::Enter, p.a, p.b, false);
            if (!find(p.lo, p.hi)) continue;  // the enter ended it
        }
        sendTrigger(Phase::Stay, p.a, p.b, false);
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (next[g].trigger || !started[g]) continue;
        // A pair's touches run up to where the next group starts: with groups 0, 3, 5 and 7
        // touches, the middle one covers 3 and 4 and the last covers 5 and 6.
        const std::size_t end = g + 1 < groups.size() ? groups[g + 1] : touches_.size();
        sendCollisionEnter(touches_[groups[g]], touches_.data() + end);
    }
}

// Reports a new solid contact to both sides, each from its own point of view. The range from first
// to end must hold touches of a single pair, whose points are merged into one Collision.
void ContactTracker::sendCollisionEnter(const Touch& first, const Touch* end) {
    const Ref<Collider> ra = first.pair.a, rb = first.pair.b;
    if (!ra || !rb || !ra->state() || !rb->state()) return;
    const auto make = [&](Collider& self, Collider& other, bool selfIsA) {
        Collision c;
        c.collider = &other;
        c.rigidbody = other.attachedRigidbody();
        c.sceneObject = other.sceneObject();
        c.transform = c.rigidbody ? c.rigidbody->transform() : other.transform();
        c.thisCollider = &self;
        for (const Touch* t = &first; t != end; ++t) {
            for (std::size_t i = t->firstPoint; i < t->firstPoint + t->pointCount; ++i) {
                const Point& p = points_[i];
                ContactPoint cp;
                cp.point = (p.onA + p.onB) * 0.5f;
                // The stored normal points from b to a, so each side gets one that points from the
                // other collider toward itself.
                cp.normal = selfIsA ? p.normalOnB : -p.normalOnB;
                cp.separation = p.distance;
                cp.thisCollider = &self;
                cp.otherCollider = &other;
                // Impulses add up as vectors over all points, so opposing normals cancel out in
                // the total.
                c.impulse += cp.normal * p.impulse;
                c.contacts.push_back(cp);
            }
        }
        if (!c.contacts.empty()) {
            c.point = c.contacts.front().point;
            c.normal = c.contacts.front().normal;
        }
        // The other side's velocity minus this side's: running at 5 m/s along x into a still wall
        // reports -5 along x.
        c.relativeVelocity =
            preStepPointVelocity(c.rigidbody, c.point) - preStepPointVelocity(self.attachedRigidbody(), c.point);
        return c;
    };
    // Both reports are built before either is sent, because the first side's callbacks may change
    // or remove what the second report reads.
    const Collision forA = make(*ra, *rb, true);
    const Collision forB = make(*rb, *ra, false);
    sendTo(*ra, false, [&](Behaviour& r) { r.OnCollisionEnter(forA); });
    if (!rb || !rb->state()) return;
    sendTo(*rb, false, [&](Behaviour& r) { r.OnCollisionEnter(forB); });
}

// Call this while the collider still has its state, since the id comes from there; without one
// nothing happens.
void ContactTracker::remove(Collider& collider, bool silent) {
    if (!collider.state()) return;
    const std::uint64_t id = collider.state()->id;
    const auto involved = [id](const Pair& p) { return p.lo == id || p.hi == id; };
    std::vector<Pair> ended;
    for (const Pair& p : pairs_) {
        if (involved(p)) ended.push_back(p);
    }
    // The pairs are copied out and erased before the exits are sent, so callbacks find them gone
    // already and a nested removal cannot disturb the loop below.
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), involved), pairs_.end());
    if (silent) return;
    for (const Pair& p : ended) {
        if (p.trigger && p.announced) sendTrigger(Phase::Exit, p.a, p.b, true);
    }
}

// Answers from the stored pairs, solid and trigger alike, and leaves out partners whose handle has
// become empty.
std::vector<Collider*> ContactTracker::partners(const Collider& collider) const {
    std::vector<Collider*> out;
    if (!collider.state()) return out;
    const std::uint64_t id = collider.state()->id;
    for (const Pair& p : pairs_) {
        if (p.lo == id && p.b) out.push_back(p.b.get());
        if (p.hi == id && p.a) out.push_back(p.a.get());
    }
    return out;
}

}  // namespace host::bullet
