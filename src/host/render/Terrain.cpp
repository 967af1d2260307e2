/*
 * Generates a height field once, hands its mesh to the object's renderer and answers height
 * queries from the same field, which keeps queries and drawn ground in step as long as size and
 * height stay unchanged after creation.
 */
#include "host/render/Terrain.h"

#include "host/core/SceneObject.h"
#include "host/core/Transform.h"
#include "host/render/MeshRenderer.h"
#include "host/render/RenderReflect.h"
#include "host/render/TextureLibrary.h"

namespace host {

void Terrain::reflect(Reflector<Terrain>& r) {
    r.field("size", &Terrain::size).field("height", &Terrain::height).field("resolution", &Terrain::resolution);
    r.field("seed", &Terrain::seed).field("uvTiles", &Terrain::uvTiles).field("material", &Terrain::material);
}

void Terrain::OnCreate() {
    field_.emplace(resolution, seed);
    auto* renderer = getComponent<MeshRenderer>();
    if (!renderer) renderer = &sceneObject()->addComponent<MeshRenderer>();
    renderer->setMesh(field_->mesh(size, height, uvTiles));
    if (!material) {
        material = std::make_shared<Material>(Color(1.0f), TextureLibrary::get("textures/terrain"));
        material->setName("terrain");
    }
    // A renderer that already has a material keeps it, even when the material field is set.
    if (!renderer->hasMaterial()) renderer->setSharedMaterial(material);
}

std::optional<float> Terrain::heightAt(Vec3 world) const {
    const Transform* t = transform();
    if (!field_ || !t) return std::nullopt;
    Vec3 local = t->inverseTransformPoint(world);
    // Turns local metres into a fraction of the ground: x 50 of 200 gives 0.25. A zero size gives
    // 0 instead of a division by zero.
    float u = size.x > 0.0f ? local.x / size.x : 0.0f;
    float v = size.y > 0.0f ? local.z / size.y : 0.0f;
    return t->transformPoint({local.x, field_->sample(u, v) * height, local.z}).y;
}

}  // namespace host
