/*
 * Walks a slash-separated path one name at a time, from the world's roots down through transform
 * children, keeping the object reached so far. The first match at each level is final, so there is
 * no going back to a later sibling of the same name.
 */
#include "app/ScenePath.h"

#include "host/core/SceneObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"

host::SceneObject* findScenePath(const host::World& world, std::string_view path) {
    host::SceneObject* at = nullptr;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        host::SceneObject* next = nullptr;
        if (!at) {
            for (host::SceneObject* root : world.roots()) {
                if (root->name() == name) {
                    next = root;
                    break;
                }
            }
        } else {
            for (host::Transform* child : at->transform().children()) {
                if (child->sceneObject()->name() == name) {
                    next = child->sceneObject();
                    break;
                }
            }
        }
        if (!next) return nullptr;
        at = next;
        // A trailing slash leaves an empty path, so "A/" finds A.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}
