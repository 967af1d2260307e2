/*
 * Turns a generated height field into collider data and answers height queries from it. OnCreate
 * fills the collider and then records this ground as the latest; heightAt asks that one first and
 * searches the whole world only if it gives no height. Queries made before OnCreate has run find
 * no heights from this ground.
 */
#include "assets/BattlefieldGround.h"

#include <vector>

#include "host/content/Reflect.h"
#include "host/core/Log.h"
#include "host/core/SceneObject.h"
#include "host/core/World.h"
#include "host/physics/TerrainCollider.h"
#include "host/render/Terrain.h"

void BattlefieldGround::reflect(host::Reflector<BattlefieldGround>&) {}

std::optional<float> BattlefieldGround::heightAt(host::Vec3 world) {
    // Every prop of a scene asks while the scene is made: the ground made last answers first.
    if (latest_) {
        if (const auto* collider = latest_->getComponent<host::TerrainCollider>()) {
            if (auto height = collider->sampleHeight(world)) return height;
        }
    }
    for (const BattlefieldGround* ground : host::World::current().findAll<BattlefieldGround>()) {
        if (const auto* collider = ground->getComponent<host::TerrainCollider>()) {
            if (auto height = collider->sampleHeight(world)) return height;
        }
    }
    return std::nullopt;
}

void BattlefieldGround::OnCreate() {
    const auto* terrain = getComponent<host::Terrain>();
    const host::HeightField* field = terrain ? terrain->field() : nullptr;
    if (!field) {
        host::log::warning("battlefield ground '{}' has no generated terrain on its object", sceneObject()->name());
        return;
    }
    auto* collider = getComponent<host::TerrainCollider>();
    if (!collider) collider = &sceneObject()->addComponent<host::TerrainCollider>();
    const int samples = field->resolution();
    // A copy, so that scaling by the terrain's height leaves the shared field as it was.
    std::vector<float> heights = field->heights();
    for (float& h : heights) h *= terrain->height;
    // There is one gap fewer than samples: 129 samples over 256 m lie 2 m apart.
    collider->setHeights(samples, samples, terrain->size / static_cast<float>(samples - 1), std::move(heights));
    latest_ = this;
}
