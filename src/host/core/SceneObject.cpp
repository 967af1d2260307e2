/*
 * Builds a scene node, which owns its components, and answers questions about its place in the
 * hierarchy. Parent links live in the Transform, so walks up or down go through it and map back to
 * objects. Activation is cached per object against a shared version counter, which a flag change
 * bumps before the world refreshes the subtree.
 */
#include "host/core/SceneObject.h"

#include "host/core/Behaviour.h"
#include "host/core/Transform.h"
#include "host/core/World.h"

namespace host {

SceneObject::SceneObject(World& world, std::string name) : world_(&world) {
    setName(std::move(name));
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    attach(std::move(transform), true);
}

SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

// Walks up until the first inactive flag, then stamps the result with the current version so it
// holds until the next hierarchy change.
void SceneObject::recheckActive() const {
    bool active = true;
    for (const SceneObject* o = this; o && active; o = o->parentObject()) active = o->activeSelf_;
    activeInHierarchy_ = active;
    activeCheckedAt_ = hierarchyVersion_;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    propagateActivation();
}

void SceneObject::propagateActivation() {
    // Must come before the refresh, or activeInHierarchy() could still return the old cached
    // answer during it.
    noteHierarchyChange();
    world_->refreshSubtree(*this);
}

Component& SceneObject::addComponentDeferred(std::unique_ptr<Component> component) {
    Component& ref = *component;
    attach(std::move(component), false);
    return ref;
}

void SceneObject::attach(std::unique_ptr<Component> component, bool runHooks) {
    Component* c = component.get();
    c->owner_ = this;
    if (c->name().empty()) c->setName(name());
    components_.push_back(std::move(component));
    world_->registerComponent(*c);
    // Hooks come last, once the component has its owner and name and is listed and registered.
    if (runHooks) {
        c->armed_ = true;
        c->refreshEnabledState();
    }
}

SceneObject* SceneObject::parentObject() const {
    Transform* p = transform_->parent();
    return p ? p->sceneObject() : nullptr;
}

std::string SceneObject::path() const {
    std::string out = name();
    // Prepends each ancestor: "c" becomes "b/c", then "a/b/c".
    for (const SceneObject* p = parentObject(); p; p = p->parentObject()) out = p->name() + "/" + out;
    return out;
}

SceneObject& SceneObject::root() { return *transform_->root().sceneObject(); }

SceneObject* SceneObject::findChild(std::string_view nameOrPath) const {
    Transform* t = transform_->find(nameOrPath);
    return t && t != transform_ ? t->sceneObject() : nullptr;
}

int SceneObject::sendMessage(std::string_view method) {
    int received = 0;
    // Receivers may add components; index into the live list.
    for (size_t i = 0; i < components_.size(); ++i) {
        auto* b = componentCast<Behaviour>(components_[i].get());
        if (!b || b->removed_) continue;
        if (const auto* fn = b->methods().find(method)) {
            (*fn)(*b);
            ++received;
        }
    }
    return received;
}

}  // namespace host
