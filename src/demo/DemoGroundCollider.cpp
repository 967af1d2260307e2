/*
 * Copies the terrain's generated heights into a collider on the same object, once at creation;
 * heights that change later are not picked up.
 */
#include "demo/DemoGroundCollider.h"

#include "host/content/Reflect.h"
#include "host/core/Log.h"
#include "host/core/SceneObject.h"
#include "host/physics/TerrainCollider.h"
#include "host/render/Terrain.h"

void DemoGroundCollider::reflect(host::Reflector<DemoGroundCollider>&) {}

void DemoGroundCollider::OnCreate() {
    const auto* terrain = getComponent<host::Terrain>();
    const host::HeightField* field = terrain ? terrain->field() : nullptr;
    if (!field) {
        host::log::warning("ground collider '{}' has no generated terrain on its object", sceneObject()->name());
        return;
    }
    auto* collider = getComponent<host::TerrainCollider>();
    // Added only when missing, so a collider already on the object is filled instead of doubled.
    if (!collider) collider = &sceneObject()->addComponent<host::TerrainCollider>();
    const int samples = field->resolution();
    // A copy, so the scaling below leaves the terrain's own field as it was.
    std::vector<float> heights = field->heights();
    for (float& h : heights) h *= terrain->height;
    // The samples span one gap fewer than their number: 129 of them over 128 m lie 1 m apart.
    collider->setHeights(samples, samples, terrain->size / static_cast<float>(samples - 1), std::move(heights));
}
