/*
 * Creates live objects from a template or from an existing object. Both routes build the hierarchy
 * first, then apply the requested position and rotation, and awaken the root last. Failure to
 * prepare a template or copy an object is logged and gives null, so callers must test the result.
 * The public overloads differ in which parts of the pose they pass on.
 */
#include "host/content/Instantiate.h"

#include <optional>

#include "host/content/Blueprint.h"
#include "host/content/ContentError.h"
#include "host/content/ObjectCopier.h"
#include "host/core/Log.h"
#include "host/core/World.h"

namespace host {

namespace {

// A parent decides the world, so a child lands in its parent's world even when another one is
// current.
World& worldOf(Transform* parent) { return parent ? parent->sceneObject()->world() : World::current(); }

SceneObject* fromTemplate(const TemplateRef& source, Transform* parent, std::optional<Vec3> position,
                          std::optional<Quat> rotation) {
    if (!source) {
        log::error("instantiate: no template given");
        return nullptr;
    }
    World& world = worldOf(parent);
    auto blueprint = Blueprint::forTemplate(source.path);
    try {
        // Content errors surface here, before anything is placed, so a bad template leaves no
        // partial hierarchy in the world.
        blueprint->prepare();
    } catch (const ContentException& e) {
        log::error("template not instantiated: {}", e.error().describe());
        return nullptr;
    }
    SceneObject* root = blueprint->place(world, parent).front();
    // An empty optional leaves the value the template gave; a passed zero position is still
    // applied.
    if (position) root->transform().setPosition(*position);
    if (rotation) root->transform().setRotation(*rotation);
    // Must follow the pose, so that whatever runs on awakening sees the requested position and
    // rotation.
    world.awaken(*root);
    return root;
}

SceneObject* fromObject(const SceneObject& source, Transform* parent, std::optional<Vec3> position,
                        std::optional<Quat> rotation) {
    World& world = worldOf(parent);
    std::string why;
    // A null result comes with its reason in why, which is logged below.
    SceneObject* root = ObjectCopier::copy(source, world, parent, why);
    if (!root) {
        log::error("object not instantiated: {}", why);
        return nullptr;
    }
    if (position) root->transform().setPosition(*position);
    if (rotation) root->transform().setRotation(*rotation);
    world.awaken(*root);
    return root;
}

}  // namespace

SceneObject* instantiate(const TemplateRef& source, Transform* parent) {
    return fromTemplate(source, parent, std::nullopt, std::nullopt);
}

SceneObject* instantiate(const TemplateRef& source, Vec3 position, Transform* parent) {
    return fromTemplate(source, parent, position, std::nullopt);
}

SceneObject* instantiate(const TemplateRef& source, Vec3 position, Quat rotation, Transform* parent) {
    return fromTemplate(source, parent, position, rotation);
}

SceneObject* instantiate(const SceneObject& source, Transform* parent) {
    return fromObject(source, parent, std::nullopt, std::nullopt);
}

SceneObject* instantiate(const SceneObject& source, Vec3 position, Quat rotation, Transform* parent) {
    return fromObject(source, parent, position, rotation);
}

}  // namespace host
