/*
 * Creates a scene object for each part of a model, parents before children, because a child is
 * created under its parent's transform.
 */
#include "host/render/ModelBuilder.h"

#include "host/render/MeshRenderer.h"

namespace host {

namespace {

SceneObject& build(World& world, const ModelPart& part, Transform* parent) {
    SceneObject& object = world.createObject(part.name, parent);
    Transform& t = object.transform();
    t.setLocalPosition(part.position);
    t.setLocalRotation(part.rotation);
    t.setLocalScale(part.scale);
    if (part.mesh) {
        std::shared_ptr<Material> material = part.material;
        // Cloned on each instantiation, so a recolour of this part stays within one copy of the
        // model; other parts keep pointing at the shared material.
        if (material && part.ownMaterial) material = material->clone();
        auto& renderer = object.addComponent<MeshRenderer>(part.mesh, std::move(material));
        renderer.lodMesh = part.lodMesh;
        renderer.lodDistance = part.lodDistance;
    }
    for (const ModelPart& child : part.children) build(world, child, &t);
    return object;
}

}  // namespace

SceneObject& ModelBuilder::instantiate(World& world, const Model& model, Transform* parent) {
    return build(world, model.root, parent);
}

}  // namespace host
