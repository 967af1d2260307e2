/*
 * Keeps the registered tank styles and turns them into trees of meshes and materials. model looks
 * in the cache first and calls build on a miss, so tanks of one style share one Model; add drops
 * the cached entry when a style is replaced. build works out the running gear and deck height from
 * hullHeight, then places the hull, turret and tracks by them.
 */
#include "host/render/TankModels.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include <fmt/format.h>

#include "host/render/MaterialLibrary.h"
#include "host/render/Primitives.h"
#include "host/render/TextureLibrary.h"

namespace host {

namespace {

using Turret = TankStyle::Turret;

// Registered styles; a deque keeps each style at its address while more are added.
std::deque<TankStyle>& styles() {
    static std::deque<TankStyle> list;
    return list;
}

// The transparent std::less<> lets model look up a string_view without building a std::string.
std::map<std::string, std::shared_ptr<const Model>, std::less<>>& modelCache() {
    static std::map<std::string, std::shared_ptr<const Model>, std::less<>> cache;
    return cache;
}

Mat4 place(Vec3 position, Quat rotation = math::identity(), Vec3 scale = Vec3(1.0f)) {
    return math::trs(position, rotation, scale);
}

// The belt loop: a stadium in the z-y plane (straights of length 2 * half, ends of radius r
// centred at height r), extruded over width; u runs along the loop in metres, v across.
std::shared_ptr<Mesh> belt(float half, float r, float width, int arcSegments = 8) {
    std::vector<Vec2> loop;  // (z, y)
    std::vector<Vec2> normals;
    // End 0 sweeps from the top over the front to the bottom, end 1 from the bottom round the back
    // to the top. No points are added for the straights: they are the gaps between the two arcs.
    // With 8 segments that makes 2 * 9 = 18 points.
    for (int end = 0; end < 2; ++end) {
        float cz = end == 0 ? half : -half;
        float start = end == 0 ? math::kPi * 0.5f : -math::kPi * 0.5f;
        for (int i = 0; i <= arcSegments; ++i) {
            float a = start - math::kPi * i / arcSegments;
            Vec2 n(std::cos(a), std::sin(a));
            loop.push_back(Vec2(cz, r) + n * r);
            normals.push_back(n);
        }
    }
    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> idx;
    float along = 0.0f;
    std::size_t n = loop.size();
    // One pair more than there are points: the last repeats the first position but carries the
    // full loop length as u. Reusing the first pair instead would run the texture backwards over
    // the closing straight.
    for (std::size_t i = 0; i <= n; ++i) {
        std::size_t k = i % n;
        if (i > 0) along += glm::length(loop[k] - loop[i - 1]);
        Vec3 normal(0.0f, normals[k].y, normals[k].x);
        v.push_back({{-width * 0.5f, loop[k].y, loop[k].x}, normal, {along, 0.0f}});
        v.push_back({{width * 0.5f, loop[k].y, loop[k].x}, normal, {along, 1.0f}});
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t a = 2 * i;
        idx.insert(idx.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    // The flat sides are fans from the first point, which works because the outline is convex; 18
    // points give 16 triangles a side. They need vertices of their own, as their normals point
    // along x.
    for (float side : {1.0f, -1.0f}) {
        auto base = static_cast<std::uint32_t>(v.size());
        for (Vec2 p : loop)
            v.push_back({{side * width * 0.5f, p.y, p.x}, {side, 0, 0}, {0.5f, 0.5f}, Color(0.35f, 0.35f, 0.35f, 1)});
        for (std::uint32_t i = 1; i + 1 < n; ++i) idx.insert(idx.end(), {base, base + i, base + i + 1});
    }
    auto mesh = std::make_shared<Mesh>(std::move(v), std::move(idx));
    Primitives::orientToNormals(*mesh);
    return mesh;
}

std::shared_ptr<Mesh> hullMesh(const TankStyle& s, float deck) {
    float l = s.hullLength * 0.5f;
    // The extra 0.1 lets the hull reach 0.05 past each track's inner edge, so no gap shows.
    // Defaults: 2.2 - 0.9 + 0.1 = 1.4.
    float lowerWidth = s.hullWidth - 2.0f * s.trackWidth + 0.1f;
    float lowerBottom = deck * 0.35f;
    // Lower hull between the tracks, with a sloped nose under the glacis.
    Mesh hull;
    hull.append(*Primitives::prism(
        {{l * 0.92f, deck}, {l, deck * 0.75f}, {l * 0.8f, lowerBottom}, {-l * 0.85f, lowerBottom}, {-l * 0.95f, deck}},
        lowerWidth));
    // Upper hull over the tracks: glacis at the front, a short slope at the back.
    float top = deck + s.hullHeight * 0.6f;
    float glacis = s.hullLength * s.frontSlope;
    hull.append(*Primitives::prism(
                    {{l - glacis, top}, {l, deck + 0.05f}, {l, deck}, {-l, deck}, {-l, top - 0.12f}, {-l + 0.2f, top}},
                    s.hullWidth),
                Mat4(1.0f), s.body);
    // Engine deck plate, a little darker.
    hull.append(*Primitives::box({s.hullWidth * 0.6f, 0.04f, s.hullLength * 0.25f}), place({0, top + 0.02f, -l * 0.6f}),
                Color(0.8f, 0.8f, 0.8f, 1));
    return std::make_shared<Mesh>(hull.vertices(), hull.indices());
}

std::shared_ptr<Mesh> turretMesh(const TankStyle& s) {
    Vec3 t = s.turretSize;
    Mesh turret;
    switch (s.turret) {
        case Turret::Round:
            turret.append(*Primitives::cylinder(0.5f, t.y, 20),
                          place({0, t.y * 0.5f, 0}, math::identity(), {t.x, 1, t.z}));
            turret.append(*Primitives::cylinder(0.22f, 0.18f, 12), place({-t.x * 0.2f, t.y + 0.09f, -t.z * 0.1f}));
            break;
        case Turret::Box:
            turret.append(*Primitives::box(t), place({0, t.y * 0.5f, 0}));
            turret.append(*Primitives::box({t.x * 0.8f, t.y * 0.5f, t.z * 0.35f}),
                          place({0, t.y * 0.45f, -t.z * 0.6f}));
            turret.append(*Primitives::cylinder(0.2f, 0.16f, 12), place({t.x * 0.2f, t.y + 0.08f, -t.z * 0.1f}));
            break;
        case Turret::Wedge:
        case Turret::Casemate: {
            float h = t.y;
            float d = t.z * 0.5f;
            // The casemate shares the wedge's outline, but its roof starts further back for a
            // longer front slope: at depth 1.6 the roof edge is at z 0.16 instead of 0.36. It also
            // gets no roof box.
            bool casemate = s.turret == Turret::Casemate;
            turret.append(*Primitives::prism({{d, h * 0.35f},
                                              {d * (casemate ? 0.2f : 0.45f), h},
                                              {-d * 0.8f, h},
                                              {-d, h * 0.6f},
                                              {-d, 0.0f},
                                              {d * 0.9f, 0.0f}},
                                             t.x));
            if (!casemate)
                turret.append(*Primitives::box({t.x * 0.5f, 0.12f, t.z * 0.3f}), place({0, h + 0.06f, -d * 0.4f}));
            break;
        }
    }
    return std::make_shared<Mesh>(turret.vertices(), turret.indices());
}

std::shared_ptr<Mesh> gunMesh(const TankStyle& s) {
    Mesh gun;
    Quat alongZ = math::angleAxis(90.0f, math::kRight);
    // At 3.5 radii this exceeds the 3.2 radii width of a muzzle brake, so neighbouring brakes do
    // not touch.
    float spacing = s.gunRadius * 3.5f;
    gun.append(*Primitives::box({s.gunRadius * 6.0f + spacing * (s.guns - 1), s.gunRadius * 5.0f, 0.3f}),
               place({0, 0, 0.05f}));
    for (int g = 0; g < s.guns; ++g) {
        // Centres the row on x 0: one barrel sits at 0, two of radius 0.08 at -0.14 and 0.14.
        float x = (g - (s.guns - 1) * 0.5f) * spacing;
        gun.append(*Primitives::cylinder(s.gunRadius, s.gunLength, 12), place({x, 0, s.gunLength * 0.5f}, alongZ));
        if (s.muzzleBrake)
            gun.append(*Primitives::box({s.gunRadius * 3.2f, s.gunRadius * 2.4f, 0.3f}),
                       place({x, 0, s.gunLength - 0.12f}));
    }
    return std::make_shared<Mesh>(gun.vertices(), gun.indices());
}

// The style's material of a role: the shared one of that name, else made here and published.
std::shared_ptr<Material> material(const TankStyle& s, std::string_view role, const Color& colour,
                                   const std::string& texture, bool instanced) {
    const std::string name = s.materialName(role);
    if (auto shared = MaterialLibrary::get(name)) return shared;
    auto m = std::make_shared<Material>(colour, TextureLibrary::get(texture));
    m->enableInstancing = instanced;
    MaterialLibrary::put(name, m);
    return m;
}

}  // namespace

std::string TankStyle::materialName(std::string_view role) const {
    // A role other than Body, Accent or Track falls to wheelMaterial, a misspelt one included.
    // With no name given, style medium and role Track make materials/tanks/medium/Track.
    const std::string* given = role == "Body"     ? &bodyMaterial
                               : role == "Accent" ? &accentMaterial
                               : role == "Track"  ? &trackMaterial
                                                  : &wheelMaterial;
    if (!given->empty()) return *given;
    return fmt::format("materials/tanks/{}/{}", name, role);
}

void TankModels::add(TankStyle style) {
    // Must come before the moves below, which may empty style.name. Models handed out earlier live
    // on with their holders; the next model call builds from the new values.
    modelCache().erase(style.name);
    for (TankStyle& s : styles()) {
        if (s.name == style.name) {
            // Assigning in place keeps pointers from style() valid, and they then read the new
            // values.
            s = std::move(style);
            return;
        }
    }
    styles().push_back(std::move(style));
}

std::vector<std::string> TankModels::names() {
    std::vector<std::string> out;
    for (const TankStyle& s : styles()) out.push_back(s.name);
    return out;
}

const TankStyle* TankModels::style(std::string_view name) {
    for (const TankStyle& s : styles()) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

std::shared_ptr<const Model> TankModels::model(std::string_view name) {
    auto& cache = modelCache();
    auto found = cache.find(name);
    if (found != cache.end()) return found->second;
    const TankStyle* s = style(name);
    if (!s) return nullptr;
    auto built = std::make_shared<const Model>(build(*s));
    cache.emplace(std::string(name), built);
    return built;
}

Model TankModels::build(const TankStyle& s) {
    // With the defaults the wheel radius is 0.32 and the belt radius 0.38, leaving 0.06 of
    // clearance. The belt half is 1.92 - 0.38 = 1.54, and the deck at 0.78 clears the belt's top
    // by 0.02.
    float wheelRadius = s.hullHeight * 0.4f;
    float beltRadius = wheelRadius + 0.06f;
    float beltHalf = s.hullLength * 0.48f - beltRadius;
    float deck = 2.0f * beltRadius + 0.02f;
    // Same sum as top in hullMesh; change both together, or the turret floats above the roof or
    // sinks into it.
    float hullTop = deck + s.hullHeight * 0.6f;

    auto body = material(s, "Body", s.body, s.bodyTexture, true);
    auto accent = material(s, "Accent", s.accent, s.bodyTexture, true);
    // Scaling by 0.7 lowers alpha as well; the added 0.3 brings an alpha of 1 back to 1.
    auto wheelMaterial = material(s, "Wheels", s.accent * 0.7f + Color(0, 0, 0, 0.3f), "textures/white", true);
    auto beltMaterial = material(s, "Track", Color(1.0f), s.trackTexture, false);

    Model model;
    model.name = s.name;
    model.root.name = s.name;

    model.root.children.push_back({"Hull", hullMesh(s, deck), body});

    // push_back copies a part, so each one must be complete, children included, before it goes
    // into its parent: muzzle into gun, gun into turret, turret into root.
    ModelPart gun{"Gun", gunMesh(s), accent};
    gun.position = {0.0f, s.turretSize.y * 0.5f, s.turretSize.z * 0.45f};
    if (s.turret == Turret::Casemate) gun.position.y = s.turretSize.y * 0.45f;
    ModelPart muzzle{"Muzzle"};
    muzzle.position = {0.0f, 0.0f, s.gunLength};
    gun.children.push_back(muzzle);
    ModelPart turret{"Turret", turretMesh(s), body};
    turret.position = {0.0f, hullTop, s.turretForward};
    turret.children.push_back(gun);
    model.root.children.push_back(turret);

    auto beltMesh = belt(beltHalf, beltRadius, s.trackWidth);
    // The axle is the wheel's local x, so turning a wheel about its own x rolls it.
    auto wheel = std::make_shared<Mesh>();
    // The quarter turn is baked into the mesh; put on the part instead, it would turn the part's
    // local x away from the axle.
    wheel->append(*Primitives::cylinder(wheelRadius, s.trackWidth * 0.8f, 16),
                  place({}, math::angleAxis(90.0f, math::kForward)));
    // Puts a track's outer edge flush with the hull side: 1.1 - 0.225 = 0.875, so it covers x 0.65
    // to 1.1.
    float trackX = s.hullWidth * 0.5f - s.trackWidth * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        ModelPart track{side < 0 ? "TrackLeft" : "TrackRight", beltMesh, beltMaterial};
        track.position = {side * trackX, 0.0f, 0.0f};
        track.ownMaterial = true;
        model.root.children.push_back(track);
        ModelPart wheels{side < 0 ? "WheelsLeft" : "WheelsRight"};
        wheels.position = {side * trackX, beltRadius, 0.0f};
        for (int i = 0; i < s.wheels; ++i) {
            // Spreads the wheels evenly from the rear arc's centre to the front one: five with
            // half 1.54 stand at -1.54, -0.77, 0, 0.77 and 1.54. A single wheel goes in the
            // middle, which also avoids dividing by zero.
            float z = s.wheels == 1 ? 0.0f : -beltHalf + 2.0f * beltHalf * i / (s.wheels - 1);
            ModelPart w{"Wheel" + std::to_string(i), wheel, wheelMaterial};
            w.position = {0.0f, 0.0f, z};
            wheels.children.push_back(w);
        }
        model.root.children.push_back(wheels);
    }
    return model;
}

}  // namespace host
