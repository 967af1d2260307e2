#pragma once

// How the render module's types read from content files: enum value names and the mesh,
// texture, material and tank-style field kinds. Included by the sources that define the
// components' reflect().

#include <array>
#include <memory>
#include <utility>

#include "host/content/Reflect.h"
#include "host/render/Light.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/ParticleSystem.h"
#include "host/render/RenderDevice.h"
#include "host/render/TankModels.h"
#include "host/render/Texture.h"

namespace host {

template <>
struct EnumNames<ClearMode> {
    static constexpr std::array<std::pair<ClearMode, const char*>, 4> values{{{ClearMode::Sky, "Sky"},
                                                                              {ClearMode::SolidColour, "SolidColour"},
                                                                              {ClearMode::DepthOnly, "DepthOnly"},
                                                                              {ClearMode::Nothing, "Nothing"}}};
};

template <>
struct EnumNames<Light::Type> {
    static constexpr std::array<std::pair<Light::Type, const char*>, 2> values{
        {{Light::Type::Directional, "Directional"}, {Light::Type::Point, "Point"}}};
};

template <>
struct EnumNames<Material::Shading> {
    static constexpr std::array<std::pair<Material::Shading, const char*>, 2> values{
        {{Material::Shading::Lit, "Lit"}, {Material::Shading::Unlit, "Unlit"}}};
};

template <>
struct EnumNames<Material::Blend> {
    static constexpr std::array<std::pair<Material::Blend, const char*>, 3> values{
        {{Material::Blend::Opaque, "Opaque"},
         {Material::Blend::Alpha, "Alpha"},
         {Material::Blend::Additive, "Additive"}}};
};

template <>
struct EnumNames<ParticleSystem::Space> {
    static constexpr std::array<std::pair<ParticleSystem::Space, const char*>, 2> values{
        {{ParticleSystem::Space::World, "World"}, {ParticleSystem::Space::Local, "Local"}}};
};

// A mesh: a primitive name ("box", "cylinder", "sphere", "capsule", "plane") with its default
// size, a registered mesh name ("meshes/Crate", see MeshLibrary), or an object naming the
// primitive and its parameters:
//   {"primitive": "box", "size": [x, y, z]}
//   {"primitive": "cylinder" | "capsule", "radius": r, "height": h, "segments": n[, "rings": n]}
//   {"primitive": "sphere", "radius": r, "segments": n, "rings": n}
//   {"primitive": "plane", "size": [x, z], "subdivisions": n, "uvTiles": t}
//   {"primitive": "terrain", "size": [x, z], "height": h, "resolution": n, "seed": s, "uvTiles": t}
// or null. Equal descriptions share one mesh while any renderer holds it, so instancing
// materials batch them.
template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
    static void read(const nlohmann::json& j, std::shared_ptr<Mesh>& v, LoadContext& c);
};

// A texture: a TextureLibrary name ("textures/grass"; "grass" means the same) or null. A name
// nobody registered fails the load.
template <>
struct FieldCodec<std::shared_ptr<Texture>> {
    static void read(const nlohmann::json& j, std::shared_ptr<Texture>& v, LoadContext& c);
};

// A material: a shared named material ("materials/TankOlive": registered by the game, or the
// file assets/materials/TankOlive.json, see MaterialLibrary), an object of Material's fields
// (see Material::reflect), or null. Equal inline descriptions share one material asset while any
// renderer holds it; a renderer that edits its material() gets its own copy first.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static void read(const nlohmann::json& j, std::shared_ptr<Material>& v, LoadContext& c);
};

// Dumps of a running scene write a material as its fields (after any recolour), not its name.
template <>
struct FieldWrite<std::shared_ptr<Material>> {
    static nlohmann::json write(const std::shared_ptr<Material>& v) {
        return v ? writeFields(fieldTable<Material>(), v.get()) : nlohmann::json(nullptr);
    }
};

// A generated tank style by name: "light", "scout", "medium"... (TankModels::names()).
template <>
struct FieldCodec<const TankStyle*> {
    static void read(const nlohmann::json& j, const TankStyle*& v, LoadContext& c);
};

}  // namespace host

// Notes
// - Cameras, lights and renderers have their own enabled flag (not a Behaviour's), so a file
//   switches one off with the field "enabled": false, not the component entry's "enabled" key.
