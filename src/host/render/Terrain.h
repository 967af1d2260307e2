#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "host/core/Component.h"
#include "host/render/HeightField.h"
#include "host/render/Material.h"

namespace host {

template <class T>
class Reflector;

// Procedural rolling ground: on creation it generates a HeightField and draws it through the
// MeshRenderer of its object (adding one when there is none). The ground spans the object's
// local x 0..size.x and z 0..size.y from its origin, heights 0..height above it.
class Terrain final : public Component {
public:
    Vec2 size{200.0f, 200.0f};  // m, x and z
    float height = 8.0f;        // m from the lowest to the highest point
    int resolution = 129;       // samples per side, 2..1025
    std::uint32_t seed = 1;
    float uvTiles = 20.0f;               // texture repeats across the ground
    std::shared_ptr<Material> material;  // null: the "terrain" texture, lit

    // World height of the ground under a world point (its x and z), or none before creation.
    std::optional<float> heightAt(Vec3 world) const;
    const HeightField* field() const { return field_ ? &*field_ : nullptr; }

    // Fields in content files: size, height, resolution, seed, uvTiles, material.
    static void reflect(Reflector<Terrain>& r);

    // Once, when first active: builds the ground mesh.
    void OnCreate() override;

private:
    std::optional<HeightField> field_;
};

}  // namespace host
