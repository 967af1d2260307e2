#pragma once

#include <string>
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
    World* bareWorld_ = nullptr;   // the owner of a bare component
    bool armed_ = false;           // hooks may run (false while the loader fills fields)
    bool created_ = false;         // OnCreate has run
    bool enableNotified_ = false;  // OnEnable sent and not yet matched by OnDisable
    bool destroyMarked_ = false;   // destroy() was called; removed at the end of the frame
    bool removed_ = false;         // being deleted now
};

}  // namespace host

// The template members are defined in SceneObject.h.
