#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {

class Transform;
class World;

// A node of a scene: name, tag, layer, active flag, one transform and ordered components.
// Created and destroyed only through its World.
class SceneObject final : public Object {
public:
    ~SceneObject() override;

    World& world() const { return *world_; }
    Transform& transform() const { return *transform_; }

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) {
        tag_ = std::move(tag);
        noteStructureChange();
    }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);  // 0..31

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const {
        if (activeCheckedAt_ != hierarchyVersion_) recheckActive();
        return activeInHierarchy_;
    }
    // Runs OnEnable/OnDisable through the hierarchy when the hierarchy state changes.
    void setActive(bool active);

    // Kept across scene swaps (for run-wide objects).
    bool persistent() const { return persistent_; }
    void setPersistent(bool persistent) { persistent_ = persistent; }
    bool markedForDestroy() const { return destroyMarked_; }

    // Adds a component and, when the object is active, runs its OnCreate and OnEnable at once.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component), true);
        return ref;
    }
    // Adds a component without running its hooks: the loader sets its fields first and then calls
    // World::awaken on the new hierarchy.
    Component& addComponentDeferred(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (c->destroyMarked_) continue;
            if (auto* t = componentCast<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->destroyMarked_) continue;
            if (auto* t = componentCast<T>(c.get())) out.push_back(t);
        }
        return out;
    }
    // This object first, then its children depth-first in hierarchy order.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit(includeInactive, [&](const SceneObject& o) {
            if (!found) found = o.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(includeInactive, [&](const SceneObject& o) {
            for (T* t : o.getComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object first, then up the parent chain.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->parentObject()) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (T* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }

    SceneObject* parentObject() const;
    SceneObject& root();
    // Direct or deeper child by name, or by a path "a/b/c" of child names.
    SceneObject* findChild(std::string_view nameOrPath) const;
    // "root/child/this": the names from the scene root down, as World::find takes them.
    std::string path() const;

    // Calls the named method on every component of this object that registered it.
    // Returns how many components received it.
    int sendMessage(std::string_view method);

    // Depth-first over this object and its descendants in hierarchy order; skips inactive
    // subtrees unless includeInactive. The visitor returns false to stop.
    template <class F>
    bool visit(bool includeInactive, F&& visitor) const;

private:
    friend class World;
    friend class Transform;
    SceneObject(World& world, std::string name);

    void attach(std::unique_ptr<Component> component, bool runHooks);
    // visit() once this object is known to be visited.
    template <class F>
    bool visitBelow(bool includeInactive, F& visitor) const;
    // Called after the hierarchy activation of this subtree may have changed.
    void propagateActivation();
    // Any active flag or parent link changed somewhere: every cached activeInHierarchy() is stale.
    static void noteHierarchyChange() {
        ++hierarchyVersion_;
        ++structureVersion_;
    }
    // Anything a walk over the active objects could see differently changed: an active flag, a
    // parent link, the order of roots or siblings, a tag.
    static void noteStructureChange() { ++structureVersion_; }
    void recheckActive() const;

    World* world_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // activeInHierarchy() is asked for every behaviour in every pass of a frame; flags and parents
    // change far less often, so the answer is kept until the next change anywhere.
    static inline std::uint64_t hierarchyVersion_ = 1;
    static inline std::uint64_t structureVersion_ = 1;  // see noteStructureChange
    mutable std::uint64_t activeCheckedAt_ = 0;
    mutable bool activeInHierarchy_ = false;
    bool persistent_ = false;
    bool destroyMarked_ = false;
};

// Component's template members need SceneObject's definition.
template <class T>
T* Component::getComponent() const {
    return owner_ ? owner_->getComponent<T>() : nullptr;
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return owner_ ? owner_->getComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::getComponentInParent(bool includeInactive) const {
    return owner_ ? owner_->getComponentInParent<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::getComponents() const {
    return owner_ ? owner_->getComponents<T>() : std::vector<T*>{};
}
template <class T>
std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const {
    return owner_ ? owner_->getComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace host

#include "host/core/Transform.h"

namespace host {

template <class F>
bool SceneObject::visit(bool includeInactive, F&& visitor) const {
    if (!includeInactive && !activeInHierarchy()) return true;
    return visitBelow(includeInactive, visitor);
}

template <class F>
bool SceneObject::visitBelow(bool includeInactive, F& visitor) const {
    // The parent chain was found active above: each child only tests its own flag.
    if (!visitor(*this)) return false;
    for (Transform* child : transform_->children()) {
        const SceneObject& c = *child->sceneObject();
        if (!includeInactive && !c.activeSelf_) continue;
        if (!c.visitBelow(includeInactive, visitor)) return false;
    }
    return true;
}

}  // namespace host
