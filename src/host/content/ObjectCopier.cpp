/*
 * Duplicates a live hierarchy in three passes: check, create, fill. The check covers the hierarchy
 * before anything is made, so a refusal leaves the world unchanged. Creation goes parent first,
 * recording originals and their copies in one CloneContext and queuing a pair per component. The
 * fill then walks those pairs and copies fields through the registered type's table, using the
 * finished map to re-point references.
 */
#include "host/content/ObjectCopier.h"

#include <vector>

#include "host/content/ComponentRegistry.h"
#include "host/core/Behaviour.h"
#include "host/core/World.h"

namespace host {

namespace {

struct Pair {
    const ComponentType* type;
    Component* original;
    Component* copy;
};

bool copyable(const SceneObject& o, std::string& why) {
    for (const auto& c : o.components()) {
        if (dynamic_cast<const Transform*>(c.get())) continue;
        // typeid(*c) gives the object's dynamic class, so the lookup is for the most derived type.
        if (!ComponentRegistry::find(std::type_index(typeid(*c)))) {
            why = "'" + o.name() + "' has a component of an unregistered class (" + detail::typeName(typeid(*c)) + ")";
            return false;
        }
    }
    for (const Transform* child : o.transform().children()) {
        if (!copyable(*child->sceneObject(), why)) return false;
    }
    return true;
}

// Builds one object, then recurses so that its transform exists before the children need it as
// parent. copyable() must have passed first, because the type found below is dereferenced without
// a check.
SceneObject& create(const SceneObject& o, World& world, Transform* parent, CloneContext& map,
                    std::vector<Pair>& pairs) {
    SceneObject& copy = world.createObject(o.name(), parent);
    map.map(&o, &copy);
    // Mapped here because the component loop skips transforms: the new object already has its own,
    // and only its pose is carried over.
    map.map(&o.transform(), &copy.transform());
    copy.setTag(o.tag());
    copy.setLayer(o.layer());
    copy.transform().setLocalPosition(o.transform().localPosition());
    copy.transform().setLocalRotation(o.transform().localRotation());
    copy.transform().setLocalScale(o.transform().localScale());
    for (const auto& c : o.components()) {
        if (dynamic_cast<const Transform*>(c.get())) continue;
        const ComponentType* type = ComponentRegistry::find(std::type_index(typeid(*c)));
        Component& fresh = copy.addComponentDeferred(type->create());
        map.map(c.get(), &fresh);
        pairs.push_back({type, c.get(), &fresh});
    }
    for (const Transform* child : o.transform().children()) {
        const SceneObject& childObject = *child->sceneObject();
        if (!childObject.markedForDestroy()) create(childObject, world, &copy.transform(), map, pairs);
    }
    copy.setActive(o.activeSelf());
    return copy;
}

}  // namespace

SceneObject* ObjectCopier::copy(const SceneObject& source, World& world, Transform* parent, std::string& why) {
    if (!copyable(source, why)) return nullptr;
    CloneContext map;
    std::vector<Pair> pairs;
    SceneObject& root = create(source, world, parent, map, pairs);
    // Every copy exists before any field is copied, so references can be re-pointed.
    for (const Pair& p : pairs) {
        for (const FieldTable::Field& f : p.type->fields().fields())
            f.copy(p.type->self(*p.copy), p.type->self(*p.original), map);
        // The static_cast relies on the copy having been created from the type registered for the
        // original's class.
        if (const auto* b = dynamic_cast<const Behaviour*>(p.original))
            static_cast<Behaviour*>(p.copy)->setEnabled(b->enabled());
    }
    return &root;
}

}  // namespace host
