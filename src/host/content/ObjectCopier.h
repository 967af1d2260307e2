#pragma once

#include <string>

namespace host {

class SceneObject;
class Transform;
class World;

// Copies a live hierarchy through the component registry's field tables; see instantiate().
class ObjectCopier final {
public:
    // The copy, unawakened, or none (with why) when a component's class is not registered.
    static SceneObject* copy(const SceneObject& source, World& world, Transform* parent, std::string& why);
};

}  // namespace host
