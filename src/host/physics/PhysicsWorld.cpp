/*
 * Keeps a Bullet world in step with the scene's colliders and rigid bodies. A non-trigger collider
 * with a body above it becomes a child of that body's compound shape, while triggers and bodiless
 * colliders get collision objects of their own. Most edits just set dirty flags and queue the
 * item; flush() then applies them, colliders first because they can queue bodies. A step refreshes
 * layers, flushes, prepares the bodies, runs Bullet, copies moved poses back to the transforms and
 * updates contacts last. Queries flush as well, so they see edits made since the last step.
 */
#include "host/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "host/core/Log.h"
#include "host/core/SceneObject.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/DebugLineSink.h"
#include "host/physics/RigidBody.h"
#include "host/physics/detail/BodyState.h"
#include "host/physics/detail/BulletMath.h"
#include "host/physics/detail/ColliderState.h"
#include "host/physics/detail/CollisionFilter.h"
#include "host/physics/detail/ContactTracker.h"
#include "host/physics/detail/DynamicsScene.h"
#include "host/physics/detail/LineSinkDrawer.h"
#include "host/physics/detail/QueryCallbacks.h"

namespace host {

using namespace bullet;

namespace {

// Two touching objects end up with 0.8 * 0.8 = 0.64.
constexpr float kFriction = 0.8f;       // per object; Bullet multiplies the two sides
constexpr float kRayExitMargin = 1.0f;  // m past the world's bounds a ray still tests

// Keeps the order of the rest and does nothing when the value is absent, which lets detach() call
// it on the trigger list without checking first.
template <class T>
void eraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Removes an item that knows its place in the list, moving the last one into it.
template <class T>
void swapRemove(std::vector<T*>& list, T& item) {
    // The item must be in this list at its stored index. Removing B from [A, B, C, D] gives [A, D,
    // C] with D's index set to 1; removing the last item just writes it onto itself before the
    // pop.
    const std::size_t i = item.state()->listIndex;
    T* last = list.back();
    list[i] = last;
    last->state()->listIndex = i;
    list.pop_back();
}

// Bullet's damping is the fraction of speed lost per second; ours is v / (1 + drag * dt) per step.
float bulletDamping(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    // Bullet scales velocity by (1 - damping)^dt each step, so this solves (1 - damping)^dt = 1 /
    // (1 + drag * dt). With drag 1 and dt 0.02 the step factor is 1 / 1.02 = 0.980, its 50th power
    // is about 0.371, and the damping is about 0.629.
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

// Gives 0 for a frozen axis and 1 for a free one. It relies on the X, Y and Z flags being
// neighbouring bits: kFreezePositionY (2) with firstFlag kFreezePositionX (1) gives (1, 0, 1).
btVector3 axisFactors(unsigned constraints, unsigned firstFlag) {
    return btVector3((constraints & firstFlag) ? 0 : 1, (constraints & (firstFlag << 1)) ? 0 : 1,
                     (constraints & (firstFlag << 2)) ? 0 : 1);
}

// Returns the collider's own object or, for a compound child, its body's object. The result is
// null while the child waits for a rebuild (childIndex is -1) or the body is not in the Bullet
// world, so callers must check it.
btCollisionObject* bulletObjectOf(const Collider& c) {
    const ColliderState* s = c.state();
    if (!s) return nullptr;
    if (s->object) return s->object.get();
    if (s->body && s->childIndex >= 0 && s->body->state()->inWorld) return s->body->state()->body.get();
    return nullptr;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      filter_(std::make_unique<CollisionFilter>()),
      scene_(std::make_unique<DynamicsScene>(*filter_)),
      contacts_(std::make_unique<ContactTracker>()) {
    scene_->world().setGravity(toBt(gravity_));
    CollisionFilter::installChildCallbacks();
}

// Colliders go before bodies so that removeBody() finds no riders to attach elsewhere. Each loop
// takes back() again because every removal shrinks the list.
PhysicsWorld::~PhysicsWorld() {
    // The world destroys its objects before its services, so this is normally empty already.
    contacts_->clear();
    while (!colliders_.empty()) removeCollider(*colliders_.back());
    while (!bodies_.empty()) removeBody(*bodies_.back());
}

PhysicsWorld& PhysicsWorld::of(World& world) {
    if (PhysicsWorld* p = world.service<PhysicsWorld>()) return *p;
    return world.addService<PhysicsWorld>(world);
}

// The flag is passed to the contact tracker when a collider is removed. OnFrameStart clears it
// too, so an unload that no load follows does not leave it set.
void PhysicsWorld::OnSceneUnloading() { unloading_ = true; }
void PhysicsWorld::OnSceneLoaded() { unloading_ = false; }
void PhysicsWorld::OnFrameStart() { unloading_ = false; }

// ---- settings

void PhysicsWorld::setGravity(Vec3 gravity) {
    gravity_ = gravity;
    scene_->world().setGravity(toBt(gravity));
    // Each body carries its own gravity in Bullet, so all of them go through applyBodySettings()
    // again. That also wakes the non-kinematic ones, so a sleeping body reacts to the new gravity.
    for (RigidBody* b : bodies_) {
        b->state()->massDirty = true;
        queue(*b);
    }
}

void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The two values have opposite senses: layers that collide (true) with ignore false already
    // are as asked, so unequal means nothing to do. The change reaches Bullet at the next flush or
    // step through layerMatrixChanged_.
    if (filter_->layersCollide(layerA, layerB) != ignore) return;
    filter_->setLayersCollide(layerA, layerB, !ignore);
    layerMatrixChanged_ = true;
}

bool PhysicsWorld::getIgnoreLayerCollision(int layerA, int layerB) const {
    return !filter_->layersCollide(layerA, layerB);
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    if (!a.state() || !b.state()) {
        log::warning("ignoreCollision needs two colliders in the simulation ('{}', '{}')", a.name(), b.name());
        return;
    }
    // Pending rebuilds must finish first: a child still waiting has childIndex -1, and both
    // refreshOwnerFilterInfo() and refreshPairs() would pass over it.
    flush();
    if (!filter_->setIgnored(a, b, ignore)) return;
    refreshOwnerFilterInfo(a);
    refreshOwnerFilterInfo(b);
    refreshPairs(a, b);
}

bool PhysicsWorld::getIgnoreCollision(const Collider& a, const Collider& b) const { return filter_->ignored(a, b); }

// ---- registration

void PhysicsWorld::addCollider(Collider& collider) {
    if (collider.state_) return;
    auto state = std::make_unique<ColliderState>();
    state->world = this;
    // Rises with each registration. rebuildBody() sorts by it, so the order of a compound's
    // children does not depend on the order in which they were attached.
    state->id = nextId_++;
    state->listIndex = colliders_.size();
    state->layer = collider.sceneObject()->layer();
    collider.state_ = std::move(state);
    colliders_.push_back(&collider);
    collider.transform()->addListener(&collider);
    // Needs state_ in place, and must come before attach(), which leaves a collider without a
    // shape out of the simulation.
    buildShape(collider);
    attach(collider, findBody(collider));
}

void PhysicsWorld::removeCollider(Collider& collider) {
    ColliderState* s = collider.state_.get();
    if (!s) return;
    contacts_->remove(collider, unloading_);  // may run OnTriggerExit callbacks
    // A callback may have removed this same collider, which frees s, so the state is checked again
    // before s is used.
    if (!collider.state_) return;
    // hasIgnores is cached from ignoreCount, so the former partners need their filter info worked
    // out afresh.
    for (Collider* partner : filter_->forget(collider)) refreshOwnerFilterInfo(*partner);
    // The state owns the shape, so Bullet has to let go of it before state_ is reset below.
    detach(collider);
    if (collider.transform()) collider.transform()->removeListener(&collider);
    swapRemove(colliders_, collider);
    // An entry left in the queue would make flush() use a collider whose state is gone.
    if (s->queued) eraseValue(dirtyColliders_, &collider);
    collider.state_.reset();
}

void PhysicsWorld::colliderMoved(Collider& collider) {
    // Transform changes made by writeBack() come from Bullet itself; queuing them would feed the
    // simulation's own results back in as edits.
    if (writingBack_) return;
    collider.state_->poseDirty = true;
    queue(collider);
}

void PhysicsWorld::colliderReshaped(Collider& collider) {
    collider.state_->shapeDirty = true;
    queue(collider);
}

void PhysicsWorld::addBody(RigidBody& body) {
    if (body.state_) return;
    auto state = std::make_unique<BodyState>();
    state->world = this;
    state->listIndex = bodies_.size();
    state->compound = std::make_unique<btCompoundShape>(false, 0);
    // The unit inertia is provisional: applyBodySettings() replaces it before the body enters the
    // Bullet world.
    btRigidBody::btRigidBodyConstructionInfo info(body.mass(), nullptr, state->compound.get(), btVector3(1, 1, 1));
    state->body = std::make_unique<btRigidBody>(info);
    state->info.body = &body;
    state->body->setUserPointer(&state->info);
    state->body->setLinearVelocity(toBt(body.velocity_));
    state->body->setAngularVelocity(toBt(body.angularVelocity_));
    body.state_ = std::move(state);
    bodies_.push_back(&body);
    body.transform()->addListener(&body);
    queue(body);
    // Colliders below it that had no body, or a body further up, join this one.
    for (Collider* c : body.sceneObject()->getComponentsInChildren<Collider>()) {
        // With state_ set, findBody() can now return this body. A collider under a nearer
        // registered body still resolves to that one and is left alone.
        if (c->state_ && findBody(*c) != c->state_->body) {
            detach(*c);
            attach(*c, &body);
        }
    }
}

void PhysicsWorld::removeBody(RigidBody& body) {
    BodyState* s = body.state_.get();
    if (!s) return;
    if (s->inWorld) scene_->world().removeRigidBody(s->body.get());
    s->inWorld = false;
    // Kept on the component because addBody() reads these fields, so a body that is removed and
    // added again carries on at the same speed.
    body.velocity_ = toGlm(s->body->getLinearVelocity());
    body.angularVelocity_ = toGlm(s->body->getAngularVelocity());
    // A copy, since detach() edits the body's own lists while this loop runs.
    std::vector<Collider*> riders = s->colliders;
    riders.insert(riders.end(), s->triggers.begin(), s->triggers.end());
    for (Collider* c : riders) detach(*c);
    if (body.transform()) body.transform()->removeListener(&body);
    swapRemove(bodies_, body);
    if (s->queued) eraseValue(dirtyBodies_, &body);
    body.state_.reset();
    // This has to wait until state_ is gone: findBody() then passes over this body and yields the
    // next one up, or null, which makes the collider stand alone.
    for (Collider* c : riders) attach(*c, findBody(*c));
}

void PhysicsWorld::bodyMoved(RigidBody& body) {
    if (writingBack_) return;
    body.state_->poseDirty = true;
    queue(body);
}

void PhysicsWorld::bodySettingsChanged(RigidBody& body) {
    BodyState& s = *body.state_;
    // Bullet keeps static, kinematic and dynamic bodies in different lists: re-add on a change.
    const bool kinematicNow = (s.body->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) != 0;
    if (kinematicNow != body.isKinematic()) s.structureDirty = true;
    s.massDirty = true;
    queue(body);
}

void PhysicsWorld::queue(Collider& collider) {
    // The flag keeps an item in the list at most once between flushes, however many edits it gets.
    if (collider.state_->queued) return;
    collider.state_->queued = true;
    dirtyColliders_.push_back(&collider);
}

void PhysicsWorld::queue(RigidBody& body) {
    if (body.state_->queued) return;
    body.state_->queued = true;
    dirtyBodies_.push_back(&body);
}

RigidBody* PhysicsWorld::findBody(const Collider& collider) const {
    if (!collider.canJoinBody()) return nullptr;
    // The search starts at the collider's own object, so the nearest body wins. Bodies that are
    // unregistered or belong to another world are passed over.
    for (SceneObject* o = collider.sceneObject(); o; o = o->parentObject()) {
        RigidBody* b = o->getComponent<RigidBody>();
        if (b && b->state_ && b->state_->world == this) return b;
    }
    return nullptr;
}

void PhysicsWorld::buildShape(Collider& collider) {
    ColliderState& s = *collider.state_;
    // syncCollider() compares this with the current scale to notice that the shape must be
    // rebuilt. Replacing s.shape frees the old one, so a collider already in use must be detached
    // before this method is called.
    s.builtScale = collider.absoluteScale();
    s.shape = collider.createShape(s.builtScale);
    if (s.shape) s.shape->setUserPointer(&collider);
    s.shapeDirty = false;
}

// Records the owner and then takes one of three ways: no shape means no Bullet presence; a solid
// collider with a body joins its list and waits for rebuildBody(); a trigger or bodiless collider
// gets its own object at once. The collider must not be attached already.
void PhysicsWorld::attach(Collider& collider, RigidBody* body) {
    ColliderState& s = *collider.state_;
    s.body = body;
    s.childIndex = -1;
    if (!s.shape) return;
    if (body && !collider.isTrigger()) {
        body->state_->colliders.push_back(&collider);
        body->state_->structureDirty = true;
        queue(*body);
        return;
    }
    if (body) body->state_->triggers.push_back(&collider);
    addStandalone(collider);
}

void PhysicsWorld::detach(Collider& collider) {
    ColliderState& s = *collider.state_;
    if (s.object) removeStandalone(collider);
    if (RigidBody* body = s.body) {
        BodyState& b = *body->state_;
        eraseValue(b.triggers, &collider);
        if (std::find(b.colliders.begin(), b.colliders.end(), &collider) != b.colliders.end()) {
            eraseValue(b.colliders, &collider);
            // The shape may go now; the compound must not point at it until the rebuild.
            if (s.shape) b.compound->removeChildShape(s.shape.get());
            // Bullet fills the gap with the last child, so the remaining indices may be wrong.
            // Setting them to -1 makes other code treat these children as not built until
            // rebuildBody() numbers them again.
            for (size_t i = 0; i < b.colliders.size(); ++i) b.colliders[i]->state_->childIndex = -1;
            b.structureDirty = true;
            queue(*body);
        }
    }
    s.body = nullptr;
    s.childIndex = -1;
}

void PhysicsWorld::addStandalone(Collider& collider) {
    ColliderState& s = *collider.state_;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(s.shape.get());
    object->setFriction(kFriction);
    s.info = ObjectInfo{};
    s.info.collider = &collider;
    s.info.body = s.body;
    s.info.trigger = collider.isTrigger();
    // The info must be complete before addCollisionObject() below, because the broadphase can form
    // pairs during that call.
    refreshFilterInfo(collider);
    object->setUserPointer(&s.info);
    if (collider.isTrigger()) {
        // A trigger riding on a body moves like a kinematic object; a static one stays awake so
        // it keeps testing sleeping bodies inside it.
        object->setCollisionFlags(
            btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (s.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
        object->forceActivationState(s.body ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    } else {
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Bullet skips a pair when neither side is active, so a sleeping static collider costs
        // nothing until an active object comes near.
        object->forceActivationState(ISLAND_SLEEPING);
    }
    const btTransform pose = bullet::pose(collider.shapePosition(), collider.shapeRotation());
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    scene_->world().addCollisionObject(object.get());
    s.object = std::move(object);
}

void PhysicsWorld::removeStandalone(Collider& collider) {
    ColliderState& s = *collider.state_;
    scene_->world().removeCollisionObject(s.object.get());
    s.object.reset();
}

void PhysicsWorld::placeStandalone(Collider& collider) {
    btCollisionObject& o = *collider.state_->object;
    const btTransform pose = bullet::pose(collider.shapePosition(), collider.shapeRotation());
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    // The broadphase box has to follow, or a query made before the next step would look for the
    // collider at its old place.
    scene_->world().updateSingleAabb(&o);
}

void PhysicsWorld::refreshFilterInfo(Collider& collider) {
    ColliderState& s = *collider.state_;
    s.info.layerBits = layers::bit(s.layer);
    s.info.collidesWith = filter_->collisionRow(s.layer);
    s.info.hasIgnores = s.ignoreCount > 0;
}

// Merges the children's masks: colliders on layers 0 and 3 give layerBits 1 | 8 = 9. The masks
// therefore say what some child may touch, not what each child may. A body without colliders ends
// up with both masks 0.
void PhysicsWorld::refreshFilterInfo(RigidBody& body) {
    BodyState& s = *body.state_;
    s.info.layerBits = 0;
    s.info.collidesWith = 0;
    s.info.hasIgnores = false;
    for (const Collider* c : s.colliders) {
        s.info.layerBits |= layers::bit(c->state()->layer);
        s.info.collidesWith |= filter_->collisionRow(c->state()->layer);
        s.info.hasIgnores = s.info.hasIgnores || c->state()->ignoreCount > 0;
    }
    s.info.dynamic = !body.isKinematic();
}

void PhysicsWorld::refreshOwnerFilterInfo(Collider& collider) {
    ColliderState& s = *collider.state_;
    if (s.object) refreshFilterInfo(collider);
    // A child still waiting for its rebuild is skipped, since rebuildBody() refreshes the body's
    // info anyway.
    if (s.body && s.childIndex >= 0) refreshFilterInfo(*s.body);
}

void PhysicsWorld::refreshPairs(const Collider& a, const Collider& b) {
    btCollisionObject* oa = bulletObjectOf(a);
    btCollisionObject* ob = bulletObjectOf(b);
    // Two children of one body share an object and can have no pair between them.
    if (!oa || !ob || oa == ob || !oa->getBroadphaseHandle() || !ob->getBroadphaseHandle()) return;
    btOverlappingPairCache* cache = scene_->broadphase().getOverlappingPairCache();
    // Dropping the pair drops its manifolds, so no stale point keeps pushing.
    cache->removeOverlappingPair(oa->getBroadphaseHandle(), ob->getBroadphaseHandle(), &scene_->dispatcher());
    btBroadphaseProxy* pa = oa->getBroadphaseHandle();
    btBroadphaseProxy* pb = ob->getBroadphaseHandle();
    // The boxes may have been overlapping all along, in which case the broadphase need not report
    // them again, so the pair is offered by hand.
    if (TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax)) {
        cache->addOverlappingPair(pa, pb);  // the filter decides whether it stays out
    }
}

void PhysicsWorld::refreshLayers() {
    std::vector<RigidBody*> touchedBodies;
    for (Collider* c : colliders_) {
        ColliderState& s = *c->state_;
        // Layer changes are found by polling, comparing the object's layer with the cached one.
        // When the matrix has changed, every collider is redone because its cached collision row
        // may be out of date.
        const int layer = c->sceneObject()->layer();
        if (layer == s.layer && !layerMatrixChanged_) continue;
        s.layer = layer;
        if (s.object) {
            refreshFilterInfo(*c);
            scene_->world().refreshBroadphaseProxy(s.object.get());
        } else if (s.body && s.childIndex >= 0) {
            touchedBodies.push_back(s.body);
        }
    }
    layerMatrixChanged_ = false;
    // A body with several changed colliders is listed several times; sorting and removing
    // duplicates refreshes it once.
    std::sort(touchedBodies.begin(), touchedBodies.end());
    touchedBodies.erase(std::unique(touchedBodies.begin(), touchedBodies.end()), touchedBodies.end());
    for (RigidBody* b : touchedBodies) {
        refreshFilterInfo(*b);
        if (b->state_->inWorld) scene_->world().refreshBroadphaseProxy(b->state_->body.get());
    }
}

void PhysicsWorld::wakePartners(const Collider& collider) {
    // Sleeping bodies do not notice that a static collider has moved. Without this, a box asleep
    // on a floor would hang in the air after the floor was moved away.
    for (Collider* partner : contacts_->partners(collider)) {
        if (RigidBody* b = partner->state()->body) b->wakeUp();
    }
}

// ---- bringing Bullet up to date

void PhysicsWorld::syncCollider(Collider& collider) {
    ColliderState& s = *collider.state_;
    // A change of scale can arrive as a plain move, so it is checked here rather than left to
    // colliderReshaped().
    if (collider.absoluteScale() != s.builtScale) s.shapeDirty = true;
    RigidBody* body = findBody(collider);
    if (s.shapeDirty || body != s.body) {
        // The old shape must leave Bullet before buildShape() frees it.
        detach(collider);
        if (s.shapeDirty) buildShape(collider);
        attach(collider, body);
    } else if (s.poseDirty) {
        if (s.object) {
            placeStandalone(collider);
            // A collider on the body's own object keeps its place relative to the body, so only
            // those on other objects need a new child pose.
            if (!s.body) wakePartners(collider);
        } else if (s.body && collider.sceneObject() != s.body->sceneObject()) {
            s.body->state_->childPosesDirty = true;
            queue(*s.body);
        }
    }
    s.poseDirty = false;
}

void PhysicsWorld::flush() {
    if (layerMatrixChanged_) refreshLayers();
    // Indexed loops, because the work inside can append to a queue and invalidate iterators.
    // Clearing queued before the work lets an item be queued again.
    for (size_t i = 0; i < dirtyColliders_.size(); ++i) {
        Collider* c = dirtyColliders_[i];
        c->state_->queued = false;
        syncCollider(*c);
    }
    dirtyColliders_.clear();
    for (size_t i = 0; i < dirtyBodies_.size(); ++i) {
        RigidBody& b = *dirtyBodies_[i];
        BodyState& s = *b.state_;
        s.queued = false;
        // A rebuild also applies the settings, child poses and body pose, so the separate steps
        // are needed only without one.
        if (s.structureDirty) {
            rebuildBody(b);
        } else {
            if (s.massDirty) applyBodySettings(b);
            if (s.childPosesDirty) updateChildPoses(b);
            if (s.poseDirty) placeBody(b);
        }
    }
    dirtyBodies_.clear();
}

void PhysicsWorld::rebuildBody(RigidBody& body) {
    BodyState& s = *body.state_;
    // Bullet files a body by its flags when it is added, so it is taken out before these change
    // and added back only once shape, mass and pose are set.
    if (s.inWorld) scene_->world().removeRigidBody(s.body.get());
    s.inWorld = false;
    std::sort(s.colliders.begin(), s.colliders.end(),
              [](const Collider* a, const Collider* b) { return a->state()->id < b->state()->id; });

    // Children in the object's unscaled frame, then moved so the centre of mass is the origin.
    const Transform& t = *body.transform();
    const btTransform toObject = pose(t.position(), t.rotation()).inverse();
    std::vector<btTransform> local;
    Vec3 weighted(0);
    float weight = 0;
    for (Collider* c : s.colliders) {
        local.push_back(toObject * pose(c->shapePosition(), c->shapeRotation()));
        // Volume serves as weight: volume 1 at x = 0 and volume 3 at x = 2 put the centre at 6 / 4
        // = 1.5. The small minimum keeps flat or empty shapes from giving a total weight of 0.
        const float v = std::max(c->volume(c->absoluteScale()), 1e-6f);
        weighted += toGlm(local.back().getOrigin()) * v;
        weight += v;
    }
    if (body.autoCenterOfMass_) {
        s.com = weight > 0 ? weighted / weight : Vec3(0);
    } else {
        // The local frame used here carries no scale, so a centre given in the object's own units
        // is scaled to match.
        s.com = body.centerOfMass_ * t.lossyScale();
    }
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(s.colliders.size()));
    for (size_t i = 0; i < s.colliders.size(); ++i) {
        // Bullet takes the body's origin as its centre of mass. With the centre at 1.5, children
        // at 0 and 2 move to -1.5 and 0.5.
        local[i].setOrigin(local[i].getOrigin() - toBt(s.com));
        compound->addChildShape(local[i], s.colliders[i]->state_->shape.get());
        s.colliders[i]->state_->childIndex = static_cast<int>(i);
    }
    // The body is pointed at the new compound before the next line frees the old one.
    s.body->setCollisionShape(compound.get());
    s.compound = std::move(compound);
    refreshFilterInfo(body);
    // Inertia and sweep sizes are measured from the compound, so this comes after the swap.
    applyBodySettings(body);
    placeBody(body);
    scene_->world().addRigidBody(s.body.get());
    s.inWorld = true;
    s.structureDirty = s.childPosesDirty = s.poseDirty = false;
}

void PhysicsWorld::applyBodySettings(RigidBody& body) {
    BodyState& s = *body.state_;
    btRigidBody& b = *s.body;
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (body.kinematic_) {
        // A mass of 0 makes Bullet mark the body static; the flags set on the next line, computed
        // earlier, replace that with kinematic.
        b.setMassProps(0, btVector3(0, 0, 0));
        b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.mass_ = std::max(body.mass_, 1e-4f);  // a file may say 0
        // Used when there is no shape to measure: mass / 6 is the inertia of a solid cube with 1 m
        // sides, so 6 kg gives 1 on each axis.
        btVector3 inertia(body.mass_ / 6, body.mass_ / 6, body.mass_ / 6);
        if (s.compound->getNumChildShapes() > 0) s.compound->calculateLocalInertia(body.mass_, inertia);
        b.setMassProps(body.mass_, inertia);
        b.setCollisionFlags(flags);
        // A body that was kinematic still has this state, which the ordinary setter refuses to
        // leave; without the forced change it could never sleep.
        if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
        b.activate(true);
    }
    b.updateInertiaTensor();
    if (body.useGravity_) {
        // The flag decides whether Bullet may overwrite the body's gravity with the world's, both
        // when the body is added and when world gravity changes.
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(toBt(gravity_));
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
    body.constraints_ &= kFreezeAll;
    b.setLinearFactor(axisFactors(body.constraints_, kFreezePositionX));
    b.setAngularFactor(axisFactors(body.constraints_, kFreezeRotationX));
    s.dampingStep = world_.clock().fixedDeltaTime;
    b.setDamping(bulletDamping(body.drag_, s.dampingStep), bulletDamping(body.angularDrag_, s.dampingStep));
    b.setSleepingThresholds(body.sleepLinear_, body.sleepAngular_);
    b.setFriction(kFriction);
    if (body.detection_ == CollisionDetectionMode::Continuous && s.compound->getNumChildShapes() > 0) {
        btVector3 min, max;
        s.compound->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 half = (max - min) * 0.5f;
        const float smallest = std::min({half.x(), half.y(), half.z()});
        // Sweeping starts once a step moves the body further than its smallest half extent. Half
        // extents of 0.5, 0.2 and 0.3 give a threshold of 0.2 and a swept sphere of radius 0.16. A
        // threshold of 0, as below, turns sweeping off.
        b.setCcdMotionThreshold(smallest);
        b.setCcdSweptSphereRadius(smallest * 0.8f);
    } else {
        b.setCcdMotionThreshold(0);
    }
    s.info.dynamic = !body.kinematic_;
    s.massDirty = false;
}

void PhysicsWorld::updateChildPoses(RigidBody& body) {
    BodyState& s = *body.state_;
    const Transform& t = *body.transform();
    const btTransform toObject = pose(t.position(), t.rotation()).inverse();
    const int n = static_cast<int>(s.colliders.size());
    for (int i = 0; i < n; ++i) {
        const Collider& c = *s.colliders[static_cast<size_t>(i)];
        btTransform local = toObject * pose(c.shapePosition(), c.shapeRotation());
        local.setOrigin(local.getOrigin() - toBt(s.com));
        // The compound's bounds are recomputed only with the last child, once all the others have
        // their new poses.
        s.compound->updateChildTransform(i, local, i == n - 1);
    }
    if (s.inWorld) scene_->world().updateSingleAabb(s.body.get());
    s.childPosesDirty = false;
}

void PhysicsWorld::placeBody(RigidBody& body) {
    BodyState& s = *body.state_;
    const Transform& t = *body.transform();
    // The transform marks the object's origin while Bullet tracks the centre of mass, so the pose
    // is shifted by com; writeBack() undoes this.
    const btTransform p = pose(t.position(), t.rotation()) * btTransform(btQuaternion::getIdentity(), toBt(s.com));
    s.body->setWorldTransform(p);
    // Bullet derives a kinematic body's velocity from the gap between this pose and the world
    // pose. Setting both makes the move a teleport that pushes nothing.
    s.body->setInterpolationWorldTransform(p);
    s.body->setInterpolationLinearVelocity(s.body->getLinearVelocity());
    s.body->setInterpolationAngularVelocity(s.body->getAngularVelocity());
    if (!body.kinematic_) s.body->activate(true);
    // Lets writeBack() see that nothing has moved since, so the transform is not rewritten.
    s.synced = p;
    if (s.inWorld) scene_->world().updateSingleAabb(s.body.get());
    s.poseDirty = false;
}

// ---- the step

void PhysicsWorld::OnPhysicsStep(float dt) {
    if (dt <= 0) return;
    // Called directly because flush() looks at layers only when the matrix has changed.
    refreshLayers();
    flush();
    prepareBodies(dt);
    // With 0 substeps Bullet advances by exactly dt in one step and keeps no leftover time.
    scene_->world().stepSimulation(dt, 0, dt);
    ++stepCount_;
    writeBack();
    // Bodies move after Bullet has computed their boxes, so the boxes lag behind; the first query
    // after the step brings them up to date.
    bodyAabbsStale_ = true;
    contacts_->update(scene_->dispatcher());
}

void PhysicsWorld::prepareBodies(float dt) {
    for (RigidBody* body : bodies_) {
        BodyState& s = *body->state_;
        if (!s.inWorld) continue;
        btRigidBody& b = *s.body;
        // Taken before Bullet runs, because contact solving changes the velocities.
        s.preStepVelocity = toGlm(b.getLinearVelocity());
        s.preStepAngularVelocity = toGlm(b.getAngularVelocity());
        if (s.dampingStep != dt) {
            s.dampingStep = dt;
            b.setDamping(bulletDamping(body->drag_, dt), bulletDamping(body->angularDrag_, dt));
        }
        if (s.hasMovePosition || s.hasMoveRotation) {
            const Transform& t = *body->transform();
            // A request for only a position or only a rotation takes the other half from the
            // transform.
            const Vec3 p = s.hasMovePosition ? s.movePosition : t.position();
            const Quat q = s.hasMoveRotation ? s.moveRotation : t.rotation();
            const btTransform target = pose(p, q) * btTransform(btQuaternion::getIdentity(), toBt(s.com));
            b.setWorldTransform(target);  // kinematic: Bullet derives the velocity from the old pose
            if (!body->kinematic_) {
                b.setInterpolationWorldTransform(target);
                b.activate(true);
            }
            // Riding triggers are tested in this step at the body's new place, like the body.
            for (Collider* c : s.triggers) {
                btCollisionObject& o = *c->state_->object;
                // synced is the body's pose before the move, so its inverse times the trigger's
                // pose is the trigger's offset. Without rotation, a body going from x = 2 to 5
                // takes a trigger at x = 3 to 6.
                o.setWorldTransform(target * (s.synced.inverse() * o.getWorldTransform()));
                scene_->world().updateSingleAabb(&o);
            }
            s.hasMovePosition = s.hasMoveRotation = false;
        }
        if (s.pendingAngularAcceleration != Vec3(0)) {
            if (!body->kinematic_) {
                // 10 rad/s² over a step of 0.02 s adds 0.2 rad/s; the angular factor cancels the
                // part about frozen axes.
                b.setAngularVelocity(b.getAngularVelocity() +
                                     toBt(s.pendingAngularAcceleration * dt) * b.getAngularFactor());
                b.activate(true);
            }
            // Dropped for kinematic bodies too, so that it does not take effect later if the body
            // becomes dynamic.
            s.pendingAngularAcceleration = Vec3(0);
        }
    }
}

void PhysicsWorld::writeBack() {
    writingBack_ = true;
    for (RigidBody* body : bodies_) {
        BodyState& s = *body->state_;
        if (!s.inWorld) continue;
        const btTransform& p = s.body->getWorldTransform();
        // Bodies that have not moved, such as sleeping ones, leave their transforms untouched.
        if (samePose(p, s.synced)) continue;
        s.synced = p;
        const Quat q = toGlm(p.getRotation());
        // Turns the centre of mass back into the object's origin, the reverse of the shift in
        // placeBody().
        body->transform()->setPositionAndRotation(toGlm(p.getOrigin()) - q * s.com, q);
        // colliderMoved() ignores changes while writingBack_ is set, so riding triggers have to be
        // placed here.
        for (Collider* c : s.triggers) placeStandalone(*c);
    }
    writingBack_ = false;
}

// ---- queries

void PhysicsWorld::prepareQuery() {
    flush();
    if (bodyAabbsStale_) {
        scene_->world().updateAabbs();
        bodyAabbsStale_ = false;
    }
}

bool PhysicsWorld::hitsTriggers(QueryTriggerInteraction triggers) const {
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
}

float PhysicsWorld::rayLength(Vec3 origin, Vec3 direction, float maxDistance) const {
    // An unlimited ray ends just past the world's bounds: a long segment would cost hit precision.
    btVector3 bmin, bmax;
    scene_->broadphase().getBroadphaseAabb(bmin, bmax);
    // Clips the ray against one pair of planes per axis. The direction must have length 1 so that
    // the results are in metres. Starting enter at 0 rules out a box that lies behind the origin.
    // From x = 0 along +x, with bounds reaching x = 10, the ray ends at 11. A result of 0 means
    // the ray misses the bounds.
    float enter = 0, exit = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis], d = direction[axis];
        const float lo = bmin[axis] - kRayExitMargin, hi = bmax[axis] + kRayExitMargin;
        // A ray parallel to these planes never crosses them: it either misses outright or this
        // axis sets no limit.
        if (std::abs(d) < 1e-12f) {
            if (o < lo || o > hi) return 0;
            continue;
        }
        float t0 = (lo - o) / d, t1 = (hi - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
    }
    if (exit < enter) return 0;
    return std::min(maxDistance, exit);
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    const Vec3 dir = math::normalized(direction);
    // Written as a negation so that NaN is turned away along with 0 and negative distances.
    if (dir == Vec3(0) || !(maxDistance > 0)) return false;
    prepareQuery();
    const float length = rayLength(origin, dir, maxDistance);
    if (length <= 0) return false;
    ClosestRay callback({layerMask, hitsTriggers(triggers)});
    const btVector3 from = toBt(origin), to = toBt(origin + dir * length);
    scene_->world().rayTest(from, to, callback);
    if (!callback.hit.collider) return false;
    if (hit) {
        Collider& c = *callback.hit.collider;
        // The fraction is relative to the clipped segment, not to maxDistance: 0.25 of a 20 m
        // segment is 5 m.
        hit->distance = callback.hit.fraction * length;
        hit->point = origin + dir * hit->distance;
        hit->normal = math::normalized(callback.hit.normal);
        hit->collider = &c;
        hit->rigidbody = c.attachedRigidbody();
        hit->transform = hit->rigidbody ? hit->rigidbody->transform() : c.transform();
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    const Vec3 dir = math::normalized(direction);
    if (dir == Vec3(0) || !(maxDistance > 0)) return out;
    prepareQuery();
    const float length = rayLength(origin, dir, maxDistance);
    if (length <= 0) return out;
    AllRays callback({layerMask, hitsTriggers(triggers)});
    scene_->world().rayTest(toBt(origin), toBt(origin + dir * length), callback);
    // Hits stay in the order the callback gathered them; nothing here sorts them by distance.
    for (const RawHit& h : callback.hits) {
        RaycastHit r;
        r.distance = h.fraction * length;
        r.point = origin + dir * r.distance;
        r.normal = math::normalized(h.normal);
        r.collider = h.collider;
        r.rigidbody = h.collider->attachedRigidbody();
        r.transform = r.rigidbody ? r.rigidbody->transform() : h.collider->transform();
        out.push_back(r);
    }
    return out;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    prepareQuery();
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is never added to the world; contactTest() only checks it against what is there,
    // so it can live on the stack.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(pose(center, math::identity()));
    ProbeContacts callback({layerMask, hitsTriggers(triggers)}, &probe);
    scene_->world().contactTest(&probe, callback);
    return callback.colliders;
}

// ---- debug drawing

void PhysicsWorld::drawColliders(DebugLineSink& sink, bool includeTerrain) {
    prepareQuery();
    LineSinkDrawer drawer(sink);
    // The drawer lives on the stack, so the previous one must be put back before returning.
    btIDebugDraw* previous = scene_->world().getDebugDrawer();
    scene_->world().setDebugDrawer(&drawer);
    for (Collider* c : colliders_) {
        const ColliderState& s = *c->state_;
        // The test is on the kind of shape: with includeTerrain false, every concave shape is left
        // out.
        if (!s.shape || (!includeTerrain && s.shape->isConcave())) continue;
        btTransform where;
        if (s.object) {
            where = s.object->getWorldTransform();
        } else if (s.body && s.childIndex >= 0 && s.body->state()->inWorld) {
            // A compound child has no world pose of its own, so it is built from the body's pose
            // and the child's local one.
            const BodyState& b = *s.body->state();
            where = b.body->getWorldTransform() * b.compound->getChildTransform(s.childIndex);
        } else {
            continue;
        }
        drawer.setColor(LineSinkDrawer::colorFor(*c));
        scene_->world().debugDrawObject(where, s.shape.get(), btVector3(1, 1, 1));
    }
    scene_->world().setDebugDrawer(previous);
}

}  // namespace host
