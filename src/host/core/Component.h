#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "host/core/Object.h"

namespace host {

class SceneObject;
class Transform;
class World;

// Base of everything attached to a scene object. A bare component (made by World::createBare)
// has no scene object and no transform, and the frame loop never calls its hooks.
class Component : public Object {
public:
    ~Component() override = default;

    SceneObject* sceneObject() const { return owner_; }
    Transform* transform() const;
    bool isBare() const { return owner_ == nullptr; }
    // The world it lives in: its object's, or for a bare one the world that made it; null for a
    // component made outside any world (a plain object the caller owns).
    World* world() const;

    // Enabled flag of the component itself; plain components are always enabled.
    virtual bool isEnabledSelf() const { return true; }
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

    // A small number for the component's own class, the same for every component of that class:
    // type tests index tables by it (see componentCast) instead of walking the class tree.
    std::uint32_t typeIndex() const {
        if (!typeIndex_) typeIndex_ = indexOfType(typeid(*this));
        return typeIndex_;
    }
    static std::uint32_t indexOfType(const std::type_info& type);  // from 1

    // Once, when the component's object is first active in the hierarchy (loaded fields are set).
    virtual void OnCreate() {}
    // Whenever the component becomes enabled on an object active in the hierarchy.
    virtual void OnEnable() {}
    // Whenever it stops being enabled-and-active (before OnDestroy when destroyed).
    virtual void OnDisable() {}
    // Once, when the component is destroyed, if OnCreate ran.
    virtual void OnDestroy() {}

protected:
    // Re-evaluates enabled-and-active and sends OnEnable/OnDisable on a change.
    void refreshEnabledState();

private:
    friend class SceneObject;
    friend class World;

    SceneObject* owner_ = nullptr;
    World* bareWorld_ = nullptr;           // the owner of a bare component
    bool armed_ = false;                   // hooks may run (false while the loader fills fields)
    bool created_ = false;                 // OnCreate has run
    bool enableNotified_ = false;          // OnEnable sent and not yet matched by OnDisable
    bool destroyMarked_ = false;           // destroy() was called; removed at the end of the frame
    bool removed_ = false;                 // being deleted now
    mutable std::uint32_t typeIndex_ = 0;  // 0 until first asked
};

// The component as a T when it is one (of T's class or one derived from it), else null: a
// dynamic_cast answered once per class pair and then read from a table, as lookups by type run
// for many objects every frame.
template <class T>
T* componentCast(Component* component) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(component);
    } else {
        if (!component) return nullptr;
        static std::vector<std::uint8_t> known;  // by type index: 0 not yet asked, 1 no, 2 yes
        const std::uint32_t index = component->typeIndex();
        if (index >= known.size()) known.resize(index + 1, 0);
        if (!known[index]) known[index] = dynamic_cast<T*>(component) ? 2 : 1;
        return known[index] == 2 ? static_cast<T*>(component) : nullptr;
    }
}
template <class T>
const T* componentCast(const Component* component) {
    return componentCast<T>(const_cast<Component*>(component));
}

}  // namespace host

// The template members are defined in SceneObject.h.
