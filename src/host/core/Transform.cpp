/*
 * Stores each object's pose relative to its parent and works out world values by walking up the
 * parent chain on each query, so there is no cached world matrix to go stale. World-space setters
 * convert their input into the parent's space, store it as local values and end in
 * notifyChanged(), which tells the listeners here and then those in the branches below. Two
 * records must stay in step with the hierarchy: the listener counts along each parent chain and
 * the World's list of roots. setParent() moves both.
 */
#include "host/core/Transform.h"

#include <algorithm>
#include <array>

#include "host/core/World.h"

namespace host {

Transform::~Transform() = default;

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    notifyChanged();
}

void Transform::setLocalRotation(Quat q) {
    // Stored rotations are kept at unit length, so rounding from repeated rotate() calls does not
    // build up.
    localRotation_ = math::normalize(q);
    notifyChanged();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    notifyChanged();
}

Vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

Quat Transform::rotation() const {
    return parent_ ? math::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// Multiplies axis by axis and leaves rotation out: a scale of 3 under a parent of 2 gives 6. The
// skew a rotated child gets from an unevenly scaled parent shows only in the matrix.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::setPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    notifyChanged();
}

void Transform::setRotation(Quat q) {
    // Undoes the parent's rotation first, so that rotation(), which multiplies it back on the
    // left, returns q.
    localRotation_ = math::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    notifyChanged();
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    localRotation_ = math::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    notifyChanged();
}

Mat4 Transform::localToWorldMatrix() const {
    const Mat4 local = math::trs(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// A fourth component of 1 lets the matrix's translation apply to points; the vector variants pass
// 0, which drops it.
Vec3 Transform::transformPoint(Vec3 local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1)); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const { return Vec3(worldToLocalMatrix() * Vec4(world, 1)); }

Vec3 Transform::transformDirection(Vec3 local) const { return rotation() * local; }

Vec3 Transform::inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

Vec3 Transform::transformVector(Vec3 local) const { return Vec3(localToWorldMatrix() * Vec4(local, 0)); }

Vec3 Transform::inverseTransformVector(Vec3 world) const { return Vec3(worldToLocalMatrix() * Vec4(world, 0)); }

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 d = target - position();
    // Closer than 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (math::sqrMagnitude(d) < 1e-12f) return;
    setRotation(math::lookRotation(d, worldUp));
}

void Transform::rotate(Vec3 eulerDegrees, Space relativeTo) {
    const Quat q = math::euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left to turn about the world's.
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::rotate(Vec3 axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        setLocalRotation(localRotation_ * math::angleAxis(degrees, axis));
    } else {
        setRotation(math::angleAxis(degrees, axis) * rotation());
    }
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat q = math::angleAxis(degrees, axis);
    // Turns the offset from the point as well as the object itself: at (3,0,0), half a turn about
    // the y axis through (1,0,0) makes the offset (2,0,0) into (-2,0,0) and the position (-1,0,0).
    // One combined call tells listeners once.
    setPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::translate(Vec3 delta, Space relativeTo) {
    // A Self delta is only rotated, not scaled, so its length is in world units whatever the
    // object's scale.
    setPosition(position() + (relativeTo == Space::Self ? transformDirection(delta) : delta));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    // isChildOf() also counts the object itself and its whole chain, so a parent from below this
    // object is refused; it would close a loop that the upward walks could not leave.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // The world pose has to be read before the link changes, as it is computed through the old
    // parent.
    const Vec3 p = position();
    const Quat r = rotation();
    const Vec3 s = lossyScale();
    World& world = sceneObject()->world();
    if (!parent_) world.removeRoot(*sceneObject());
    detachFromParent();
    parent_ = parent;
    SceneObject::noteHierarchyChange();
    if (parent_) {
        parent_->children_.push_back(this);
        // detachFromParent() took this branch's count off the old ancestors; the new ones gain the
        // same number.
        if (listenersBelow_) parent_->countListenersUp(listenersBelow_);
    } else {
        world.addRoot(*sceneObject());
    }
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
        localRotation_ = math::normalize(parent_ ? glm::inverse(parent_->rotation()) * r : r);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // Divides out the new parent's scale: a world scale of 6 under a parent of 2 is stored as
        // 3. An axis where the parent's scale is 0 keeps the world value instead of dividing by
        // zero.
        localScale_ = Vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z);
    }
    notifyChanged();
    sceneObject()->propagateActivation();
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return sceneObject()->world().rootIndex(*sceneObject());
    const auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) {
        sceneObject()->world().setRootIndex(*sceneObject(), index);
        return;
    }
    auto& list = parent_->children_;
    // The object is taken out before the index is clamped, so the index counts the other siblings:
    // moving A to 2 in A, B, C leaves B, C and then gives B, C, A.
    list.erase(std::find(list.begin(), list.end(), this));
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    SceneObject::noteStructureChange();
}

// Larger than a real child count; the clamp here, or in World::setRootIndex() for a root, turns it
// into the end of the list.
void Transform::setAsLastSibling() { setSiblingIndex(1 << 30); }
void Transform::setAsFirstSibling() { setSiblingIndex(0); }

// Takes the first child with a matching name at each level and does not go back to try a later one
// of the same name. An empty path returns this transform, and a trailing slash is ignored.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (c->sceneObject()->name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

void Transform::addListener(TransformListener* listener) {
    // A listener is held once however often it is added, so a single removeListener() undoes it
    // and the counts stay exact.
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
    listeners_.push_back(listener);
    countListenersUp(1);
}

void Transform::removeListener(TransformListener* listener) {
    const auto kept = std::remove(listeners_.begin(), listeners_.end(), listener);
    if (kept == listeners_.end()) return;
    listeners_.erase(kept, listeners_.end());
    countListenersUp(-1);
}

// Starts at this transform, so listenersBelow_ equals its own listeners plus the listenersBelow_
// of its children. notifyChanged() skips branches on a count of 0, so a wrong count would silence
// listeners.
void Transform::countListenersUp(int change) {
    for (Transform* t = this; t; t = t->parent_) t->listenersBelow_ += change;
}

void Transform::notifyChanged() {
    if (listenersBelow_ == 0) return;
    // Listeners may remove themselves while being told, so walk a copy: on the stack for the usual
    // one or two (a body, an agent), as this runs for every move of every object.
    constexpr std::size_t kOnStack = 4;
    if (listeners_.size() <= kOnStack) {
        std::array<TransformListener*, kOnStack> copy{};
        const std::size_t count = listeners_.size();
        std::copy(listeners_.begin(), listeners_.end(), copy.begin());
        for (std::size_t i = 0; i < count; ++i) copy[i]->onTransformChanged(*this);
    } else {
        const auto copy = listeners_;
        for (TransformListener* l : copy) l->onTransformChanged(*this);
    }
    for (Transform* c : children_) {
        if (c->listenersBelow_) c->notifyChanged();
    }
}

void Transform::detachFromParent() {
    if (!parent_) return;
    // Takes the whole branch's count off the ancestors but keeps it here, ready for a new parent.
    // Nothing is added to the World's roots; that is left to the caller.
    if (listenersBelow_) parent_->countListenersUp(-listenersBelow_);
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent_ = nullptr;
    SceneObject::noteHierarchyChange();
}

}  // namespace host
