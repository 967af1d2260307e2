#pragma once

#include <vector>

#include "host/core/Component.h"
#include "host/core/Math.h"

namespace host {

class Transform;

// Told when a transform's world pose changes by a set call on it or on an ancestor, so that
// physics bodies and navigation agents follow objects moved by code.
class TransformListener {
public:
    virtual ~TransformListener() = default;
    // After the world pose of the listened transform changed.
    virtual void onTransformChanged(Transform& transform) = 0;
};

enum class Space { Self, World };

// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// World values are computed from the parent chain on each query.
class Transform final : public Component {
public:
    Transform() = default;
    ~Transform() override;

    // Local pose.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return math::eulerAngles(localRotation_); }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(math::euler(degrees)); }

    // World pose.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return math::eulerAngles(rotation()); }
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setEulerAngles(Vec3 degrees) { setRotation(math::euler(degrees)); }
    void setPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * math::kForward; }
    Vec3 right() const { return rotation() * math::kRight; }
    Vec3 up() const { return rotation() * math::kUp; }
    void setForward(Vec3 direction) { setRotation(math::lookRotation(direction)); }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const;  // rotation only
    Vec3 inverseTransformDirection(Vec3 world) const;
    Vec3 transformVector(Vec3 local) const;  // rotation and scale
    Vec3 inverseTransformVector(Vec3 world) const;

    void lookAt(Vec3 worldTarget, Vec3 worldUp = math::kUp);
    void lookAt(const Transform& target, Vec3 worldUp = math::kUp) { lookAt(target.position(), worldUp); }
    void rotate(Vec3 eulerDegrees, Space relativeTo = Space::Self);
    void rotate(Vec3 axis, float degrees, Space relativeTo = Space::Self);
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void translate(Vec3 delta, Space relativeTo = Space::Self);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    Transform& root();
    bool isChildOf(const Transform& ancestor) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    // Direct child by name, or a path of child names "a/b/c".
    Transform* find(std::string_view nameOrPath) const;

    void addListener(TransformListener* listener);
    void removeListener(TransformListener* listener);

private:
    friend class World;
    void notifyChanged();
    void detachFromParent();
    void countListenersUp(int change);

    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::vector<TransformListener*> listeners_;
    // Listeners here and anywhere below: a move is told down only the branches where one listens,
    // as most objects (model parts, effects, UI) have none.
    int listenersBelow_ = 0;
};

}  // namespace host
