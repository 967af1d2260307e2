#pragma once

#include <string_view>

namespace host {
class SceneObject;
class World;
}  // namespace host

// The object at "root/child/..." in the world's scene, active or not: the first root with the
// first name, then the first child with each next name. Null when a name is not there.
host::SceneObject* findScenePath(const host::World& world, std::string_view path);
