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

const Quat kAxleAlongX = math::angleAxis(90.0f, math::kForward);  // a y-axis cylinder turned onto x
const Quat kAlongZ = math::angleAxis(90.0f, math::kRight);        // a y-axis cylinder turned onto z
const Color kDark{0.55f, 0.55f, 0.55f, 1.0f};                     // fittings and shadowed details
const Color kRubber{0.30f, 0.30f, 0.30f, 1.0f};

// Collects faces and primitives into one mesh. Faces need no hand-ordered winding: the mesh is
// oriented to its normals when finished.
class Shape {
public:
    void add(const Mesh& part, const Mat4& transform = Mat4(1.0f), const Color& tint = Color(1.0f)) {
        mesh_.append(part, transform, tint);
    }
    // A flat quad a-b-c-d (in order round its edge) facing away from inside.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside, const Color& tint) {
        Vec3 n = math::normalized(glm::cross(b - a, c - a));
        if (glm::dot(n, (a + c) * 0.5f - inside) < 0.0f) n = -n;
        Vec3 m = glm::abs(n);
        auto uv = [&](Vec3 p) {
            Vec2 q = m.x >= m.y && m.x >= m.z ? Vec2(p.z, p.y) : m.y >= m.z ? Vec2(p.x, p.z) : Vec2(p.x, p.y);
            return q * 0.5f;
        };
        std::vector<MeshVertex> v = {
            {a, n, uv(a), tint}, {b, n, uv(b), tint}, {c, n, uv(c), tint}, {d, n, uv(d), tint}};
        mesh_.append(Mesh(std::move(v), {0, 1, 2, 0, 2, 3}));
    }
    std::shared_ptr<Mesh> finish() {
        auto out = std::make_shared<Mesh>(mesh_.vertices(), mesh_.indices());
        Primitives::orientToNormals(*out);
        return out;
    }

private:
    Mesh mesh_;
};

// A horizontal rectangle of a block: at height y, x within +-halfWidth, z from back to front.
struct Section {
    float y;
    float halfWidth;
    float back;
    float front;
};

// A six-faced block between two sections (sloped plates, hulls, welded turrets), at x offset.
void block(Shape& s, Section lo, Section hi, const Color& tint = Color(1.0f), float x = 0.0f, bool top = true) {
    auto corner = [&](const Section& q, float side, bool front) {
        return Vec3(x + side * q.halfWidth, q.y, front ? q.front : q.back);
    };
    Vec3 inside((x), (lo.y + hi.y) * 0.5f, (lo.back + lo.front + hi.back + hi.front) * 0.25f);
    Vec3 l0 = corner(lo, -1, false), l1 = corner(lo, 1, false), l2 = corner(lo, 1, true), l3 = corner(lo, -1, true);
    Vec3 h0 = corner(hi, -1, false), h1 = corner(hi, 1, false), h2 = corner(hi, 1, true), h3 = corner(hi, -1, true);
    s.quad(l0, l1, l2, l3, inside, tint);
    if (top) s.quad(h0, h1, h2, h3, inside, tint);
    s.quad(l3, l2, h2, h3, inside, tint);  // front
    s.quad(l0, l1, h1, h0, inside, tint);  // back
    s.quad(l0, l3, h3, h0, inside, tint);  // left
    s.quad(l1, l2, h2, h1, inside, tint);  // right
}

// A thin plate standing on a base line (a wall of an open turret), leaning by lean m inward.
void wall(Shape& s, Vec3 a, Vec3 b, float height, float thickness, Vec3 lean, const Color& tint) {
    Vec3 along = math::normalized(b - a);
    Vec3 out = math::normalized(glm::cross(along, math::kUp)) * thickness * 0.5f;
    Vec3 up(0.0f, height, 0.0f);
    Vec3 p[8] = {a - out,
                 b - out,
                 b + out,
                 a + out,
                 a - out + up + lean,
                 b - out + up + lean,
                 b + out + up + lean,
                 a + out + up + lean};
    Vec3 inside = (a + b) * 0.5f + up * 0.5f + lean * 0.5f;
    s.quad(p[0], p[1], p[2], p[3], inside, tint);
    s.quad(p[4], p[5], p[6], p[7], inside, tint);
    s.quad(p[0], p[1], p[5], p[4], inside, tint);
    s.quad(p[3], p[2], p[6], p[7], inside, tint);
    s.quad(p[0], p[3], p[7], p[4], inside, tint);
    s.quad(p[1], p[2], p[6], p[5], inside, tint);
}

// A drum between heights y0 and y1 with radii r0 and r1, its section stretched by stretch in x
// and z (cast turrets, cupolas, band rings); caps optional.
void drum(Shape& s, Vec3 centre, float y0, float r0, float y1, float r1, int segments, Vec2 stretch, const Color& tint,
          bool caps = true) {
    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> idx;
    float slope = (r0 - r1) / std::max(y1 - y0, 1e-3f);
    for (int i = 0; i <= segments; ++i) {
        float a = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec2 d(std::cos(a), std::sin(a));
        Vec3 n = math::normalized(Vec3(d.x / stretch.x, slope, d.y / stretch.y));
        float u = static_cast<float>(i) / static_cast<float>(segments) * 2.0f;
        v.push_back({centre + Vec3(d.x * r0 * stretch.x, y0, d.y * r0 * stretch.y), n, {u, 0.0f}, tint});
        v.push_back({centre + Vec3(d.x * r1 * stretch.x, y1, d.y * r1 * stretch.y), n, {u, 0.5f}, tint});
    }
    for (int i = 0; i < segments; ++i) {
        auto a = static_cast<std::uint32_t>(2 * i);
        idx.insert(idx.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    if (caps) {
        for (int end = 0; end < 2; ++end) {
            float y = end == 0 ? y0 : y1;
            float r = end == 0 ? r0 : r1;
            Vec3 n(0.0f, end == 0 ? -1.0f : 1.0f, 0.0f);
            auto base = static_cast<std::uint32_t>(v.size());
            for (int i = 0; i < segments; ++i) {
                float a = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
                Vec2 d(std::cos(a), std::sin(a));
                v.push_back({centre + Vec3(d.x * r * stretch.x, y, d.y * r * stretch.y), n, d * 0.5f, tint});
            }
            for (int i = 1; i + 1 < segments; ++i)
                idx.insert(idx.end(),
                           {base, base + static_cast<std::uint32_t>(i), base + static_cast<std::uint32_t>(i + 1)});
        }
    }
    s.add(Mesh(std::move(v), std::move(idx)));
}

// A cylinder with its axis along x (wheels, rollers) or z (barrels).
void axle(Shape& s, Vec3 centre, float radius, float width, int segments, const Color& tint) {
    s.add(*Primitives::cylinder(radius, width, segments), place(centre, kAxleAlongX), tint);
}
void barrel(Shape& s, Vec3 from, float radius, float length, int segments, const Color& tint) {
    s.add(*Primitives::cylinder(radius, length, segments), place(from + Vec3(0, 0, length * 0.5f), kAlongZ), tint);
}

// A wheel of the running gear in the z-y plane.
struct Circle {
    Vec2 centre;  // (z, y)
    float radius;
};

// A track belt wrapped round circles given counter-clockwise in the z-y plane (z to the right):
// a band of the given thickness and width, open at the sides so the wheels show through.
// u runs along the belt in metres, v across it.
std::shared_ptr<Mesh> beltAround(const std::vector<Circle>& circles, float thickness, float width) {
    std::vector<Vec2> centres;
    std::vector<Vec2> normals;
    std::vector<float> radii;
    const std::size_t n = circles.size();
    auto edgeNormal = [&](const Circle& a, const Circle& b) {
        Vec2 d = b.centre - a.centre;
        float length = std::max(glm::length(d), 1e-4f);
        Vec2 dir = d / length;
        Vec2 right(dir.y, -dir.x);  // outward for a counter-clockwise loop
        float sine = std::clamp((a.radius - b.radius) / length, -1.0f, 1.0f);
        return right * std::sqrt(1.0f - sine * sine) + dir * sine;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const Circle& c = circles[i];
        Vec2 in = edgeNormal(circles[(i + n - 1) % n], c);
        Vec2 out = edgeNormal(c, circles[(i + 1) % n]);
        float a0 = std::atan2(in.y, in.x);
        float turn = std::max(0.0f, std::atan2(in.x * out.y - in.y * out.x, glm::dot(in, out)));
        int steps = std::max(1, static_cast<int>(std::ceil(turn / (math::kPi / 7.0f))));
        if (turn < 1e-3f) steps = 0;
        for (int k = 0; k <= steps; ++k) {
            float a = a0 + turn * static_cast<float>(k) / static_cast<float>(std::max(steps, 1));
            centres.push_back(c.centre);
            normals.emplace_back(std::cos(a), std::sin(a));
            radii.push_back(c.radius);
            if (steps == 0) break;
        }
    }
    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> idx;
    const std::size_t count = centres.size();
    auto point = [&](std::size_t k, float grow) { return centres[k] + normals[k] * (radii[k] + grow); };
    std::vector<float> along(count + 1, 0.0f);
    for (std::size_t k = 1; k <= count; ++k)
        along[k] = along[k - 1] + glm::length(point(k % count, thickness) - point(k - 1, thickness));
    const float hw = width * 0.5f;
    // Outer and inner running faces, then the two side rims.
    for (int face = 0; face < 4; ++face) {
        auto base = static_cast<std::uint32_t>(v.size());
        for (std::size_t k = 0; k <= count; ++k) {
            std::size_t i = k % count;
            Vec2 outer = point(i, thickness);
            Vec2 inner = point(i, 0.0f);
            Vec3 nrm(0.0f, normals[i].y, normals[i].x);
            float u = along[k];
            if (face == 0) {
                v.push_back({{-hw, outer.y, outer.x}, nrm, {u, 0.0f}});
                v.push_back({{hw, outer.y, outer.x}, nrm, {u, 1.0f}});
            } else if (face == 1) {
                v.push_back({{-hw, inner.y, inner.x}, -nrm, {u, 0.0f}, kDark});
                v.push_back({{hw, inner.y, inner.x}, -nrm, {u, 1.0f}, kDark});
            } else {
                float x = face == 2 ? -hw : hw;
                Vec3 side(face == 2 ? -1.0f : 1.0f, 0.0f, 0.0f);
                v.push_back({{x, outer.y, outer.x}, side, {u, 0.0f}, kDark});
                v.push_back({{x, inner.y, inner.x}, side, {u, 0.1f}, kDark});
            }
        }
        for (std::uint32_t k = 0; k < count; ++k) {
            std::uint32_t a = base + 2 * k;
            idx.insert(idx.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    auto mesh = std::make_shared<Mesh>(std::move(v), std::move(idx));
    Primitives::orientToNormals(*mesh);
    return mesh;
}

// The running gear's layout on one side: road wheels, sprocket at the front, idler at the rear.
struct Running {
    float thickness = 0.06f;  // m, track
    float wheelRadius = 0.0f;
    std::vector<Vec2> roadWheels;  // (z, y) centres
    Circle sprocket{};
    Circle idler{};
    std::vector<Circle> rollers;  // return rollers under the upper run
    float top = 0.0f;             // y of the belt's top
    float length = 0.0f;          // m, front to back of the belt
};

Running layoutTracks(const TankStyle& s) {
    Running r;
    const float half = s.hullLength * 0.5f - 0.04f;
    r.wheelRadius = std::clamp(s.hullHeight * 0.34f, 0.2f, 0.34f);
    r.top = s.hullHeight * 0.92f + 0.08f;
    const float wheelY = r.thickness + r.wheelRadius;
    float sr = r.wheelRadius * 0.9f;
    r.sprocket = {{half - sr - r.thickness, r.top - r.thickness - sr}, sr};
    float ir = r.wheelRadius * 0.8f;
    r.idler = {{-(half - ir - r.thickness), r.top - r.thickness - ir - 0.05f}, ir};
    float first = r.idler.centre.x + ir * 0.9f + r.wheelRadius * 0.6f;
    float last = r.sprocket.centre.x - sr * 0.7f - r.wheelRadius * 0.7f;
    for (int i = 0; i < s.wheels; ++i) {
        float t = s.wheels == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(s.wheels - 1);
        r.roadWheels.emplace_back(first + (last - first) * t, wheelY);
    }
    if (s.returnRollers) {
        for (int i = 0; i < 3; ++i) {
            float z = first + (last - first) * (0.2f + 0.3f * static_cast<float>(i));
            r.rollers.push_back({{z, r.top - r.thickness - 0.07f}, 0.07f});
        }
    }
    r.length = 2.0f * half;
    return r;
}

std::vector<Circle> beltCircles(const Running& r) {
    // Counter-clockwise with z to the right: over the top from the front, down the back, along
    // the ground forward.
    std::vector<Circle> loop = {r.sprocket, r.idler};
    for (auto it = r.roadWheels.begin(); it != r.roadWheels.end(); ++it) loop.push_back({*it, r.wheelRadius});
    return loop;
}

// The hull's upper section over the tracks and its lower section between them.
float wheelRadius(const TankStyle& s) { return s.hullHeight * 0.55f; }  // m, a wheeled carrier's

struct HullShape {
    float deck;  // y of the top of the tracks, where the upper hull starts
    float top;   // y of the hull roof
};

HullShape hullShape(const TankStyle& s) {
    // The roof height (and with it the turret ring and the gun) stays where the battles were
    // balanced for: aim and reach depend on it.
    const float top = 1.4f * s.hullHeight + 0.14f;
    float deck = s.running == TankStyle::Running::Wheels ? 2.0f * wheelRadius(s) + 0.03f : layoutTracks(s).top;
    return {std::min(deck, top - 0.2f), top};
}

void hullBody(Shape& hull, const TankStyle& s, const HullShape& h, bool detail) {
    const float l = s.hullLength * 0.5f;
    const float w = s.hullWidth * 0.5f;
    const float glacis = s.hullLength * s.frontSlope;
    const bool wheeled = s.running == TankStyle::Running::Wheels;
    // Lower hull: between the tracks, or the whole belly of a wheeled carrier with a sharp nose.
    float lowerWidth = wheeled ? w - 0.38f : w - s.trackWidth + 0.02f;
    float belly = wheeled ? h.deck * 0.4f : h.deck * 0.35f;
    block(hull, {belly, lowerWidth * 0.92f, -l * 0.9f, l * 0.78f}, {h.deck, lowerWidth, -l, l}, kDark);
    // Upper hull: the glacis at the front, sides leaning in, a short slope at the back.
    float lean = s.sideSlope;
    block(hull, {h.deck, w, -l, l}, {h.top, w - lean, -l + 0.25f, l - glacis});
    if (!detail) return;
    // Driver's hatches on the glacis, lights, tow hooks, engine deck and its grille, exhaust.
    float hatchZ = l - glacis * 0.55f;
    float hatchY = h.top - (h.top - h.deck) * 0.45f * 0.9f;
    float tilt = std::atan2(h.top - h.deck, glacis) * 180.0f / math::kPi;
    for (float side : {-1.0f, 1.0f}) {
        hull.add(*Primitives::box({0.42f, 0.05f, 0.36f}),
                 place({side * w * 0.38f, hatchY + 0.04f, hatchZ}, math::angleAxis(-tilt, math::kRight)), kDark);
        hull.add(*Primitives::cylinder(0.07f, 0.08f, 8), place({side * (w - 0.18f), h.deck + 0.1f, l + 0.03f}, kAlongZ),
                 Color(0.9f, 0.9f, 0.8f, 1));
        hull.add(*Primitives::box({0.08f, 0.12f, 0.14f}), place({side * lowerWidth * 0.6f, belly + 0.1f, l * 0.8f}),
                 kDark);
    }
    hull.add(*Primitives::box({s.hullWidth * 0.5f, 0.03f, s.hullLength * 0.22f}),
             place({0, h.top + 0.015f, -l * 0.55f}), Color(0.35f, 0.35f, 0.35f, 1));
    hull.add(*Primitives::box({s.hullWidth * 0.6f, 0.16f, 0.26f}), place({0, h.top - 0.08f, -l + 0.12f}), kDark);
    axle(hull, {w * 0.55f, h.top - 0.1f, -l - 0.08f}, 0.08f, 0.3f, 8, kRubber);
}

void fenders(Shape& hull, const TankStyle& s, const HullShape& h, const Running& r) {
    const float l = s.hullLength * 0.5f;
    const float trackX = s.hullWidth * 0.5f - s.trackWidth * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        float x = side * trackX;
        float hw = s.trackWidth * 0.5f + 0.04f;
        // Along the top of the track, then bent down over the sprocket at the front.
        block(hull, {h.deck, hw, -l, l - 0.25f}, {h.deck + 0.03f, hw, -l, l - 0.25f}, Color(1.0f), x);
        block(hull, {h.deck - 0.16f, hw, l - 0.25f, l + 0.14f}, {h.deck + 0.03f, hw, l - 0.25f, l - 0.08f}, Color(1.0f),
              x);
        // Stowage box and a tool on the fender.
        hull.add(*Primitives::box({s.trackWidth * 0.7f, 0.2f, 0.6f}), place({x, h.deck + 0.13f, -l * 0.45f}), kDark);
        hull.add(*Primitives::box({0.06f, 0.05f, 0.9f}),
                 place({x + side * s.trackWidth * 0.25f, h.deck + 0.06f, l * 0.3f}), Color(0.6f, 0.45f, 0.3f, 1));
    }
    (void)r;
}

void flotationScreen(Shape& hull, const TankStyle& s, const HullShape& h) {
    // The collapsed canvas screen: a low wall round the hull's edge, and twin propellers.
    const float l = s.hullLength * 0.5f;
    const float w = s.hullWidth * 0.5f + 0.02f;
    const Color canvas(0.78f, 0.72f, 0.55f, 1.0f);
    const float y = h.deck + 0.02f;
    const Vec3 corners[4] = {{-w, y, -l + 0.05f}, {w, y, -l + 0.05f}, {w, y, l - 0.1f}, {-w, y, l - 0.1f}};
    for (int i = 0; i < 4; ++i) wall(hull, corners[i], corners[(i + 1) % 4], 0.32f, 0.1f, Vec3(0.0f), canvas);
    for (float side : {-1.0f, 1.0f}) {
        Vec3 hub(side * 0.45f, h.deck * 0.45f, -l - 0.18f);
        hull.add(*Primitives::cylinder(0.06f, 0.3f, 8), place(hub + Vec3(0, 0, 0.1f), kAlongZ), kDark);
        for (int blade = 0; blade < 3; ++blade) {
            Quat spin = math::angleAxis(blade * 120.0f, math::kForward);
            hull.add(*Primitives::box({0.05f, 0.34f, 0.03f}), place(hub + spin * Vec3(0, 0.17f, 0), spin), kDark);
        }
    }
}

std::shared_ptr<Mesh> hullMesh(const TankStyle& s, bool detail) {
    Shape hull;
    HullShape h = hullShape(s);
    hullBody(hull, s, h, detail);
    if (s.running == TankStyle::Running::Tracks) {
        Running r = layoutTracks(s);
        if (detail) {
            fenders(hull, s, h, r);
        } else {
            // Far away the tracks and wheels are the hull's: a dark slab per side.
            const float trackX = s.hullWidth * 0.5f - s.trackWidth * 0.5f;
            for (float side : {-1.0f, 1.0f})
                block(hull, {0.0f, s.trackWidth * 0.5f, -r.length * 0.42f, r.length * 0.42f},
                      {r.top, s.trackWidth * 0.5f, -r.length * 0.5f, r.length * 0.5f}, kRubber, side * trackX);
        }
    } else if (!detail) {
        const float x = s.hullWidth * 0.5f - 0.05f;
        const float wr = wheelRadius(s);
        for (int i = 0; i < s.wheels; ++i) {
            float z = (static_cast<float>(i) / static_cast<float>(s.wheels - 1) - 0.5f) * s.hullLength * 0.72f;
            for (float side : {-1.0f, 1.0f}) axle(hull, {side * x, wr, z}, wr, 0.3f, 6, kRubber);
        }
    }
    if (s.flotationScreen && detail) flotationScreen(hull, s, h);
    return hull.finish();
}

// The turret's body; its section at height fraction f (for the side band) comes from the same
// numbers, so the band hugs it.
struct TurretForm {
    Section lo;
    Section hi;
    bool round;
};

TurretForm turretForm(const TankStyle& s) {
    Vec3 t = s.turretSize;
    float d = t.z * 0.5f;
    float w = t.x * 0.5f;
    switch (s.turret) {
        case Turret::Round:
            return {{0.0f, w, -d, d}, {t.y, w * 0.8f, -d * 0.8f, d * 0.8f}, true};
        case Turret::Open:
            return {{0.0f, w, -d, d}, {t.y, w * 0.82f, -d * 0.9f, d * 0.7f}, false};
        case Turret::Flat:
            return {{0.0f, w, -d, d * 0.8f}, {t.y, w * 0.85f, -d * 0.95f, d * 0.2f}, false};
        default:
            return {{0.0f, w, -d, d}, {t.y, w * 0.78f, -d * 0.8f, d * 0.6f}, false};
    }
}

Section lerp(const Section& a, const Section& b, float f, float grow) {
    return {a.y + (b.y - a.y) * f, a.halfWidth + (b.halfWidth - a.halfWidth) * f + grow,
            a.back + (b.back - a.back) * f - grow, a.front + (b.front - a.front) * f + grow};
}

void machineGun(Shape& turret, Vec3 at) {
    turret.add(*Primitives::cylinder(0.025f, 0.3f, 6), place(at + Vec3(0, 0.15f, 0)), kDark);
    turret.add(*Primitives::box({0.09f, 0.1f, 0.3f}), place(at + Vec3(0, 0.32f, 0)), kDark);
    barrel(turret, at + Vec3(0, 0.33f, 0.15f), 0.02f, 0.55f, 6, kDark);
}

std::shared_ptr<Mesh> turretMesh(const TankStyle& s, bool detail) {
    Shape turret;
    TurretForm f = turretForm(s);
    Vec3 t = s.turretSize;
    int segments = detail ? 18 : 8;
    if (f.round) {
        drum(turret, {0, 0, 0}, 0.0f, 0.5f, t.y, 0.4f, segments, {t.x, t.z}, Color(1.0f));
        // The bustle overhanging the rear.
        drum(turret, {0, t.y * 0.15f, -t.z * 0.28f}, 0.0f, 0.36f, t.y * 0.6f, 0.3f, detail ? 12 : 6, {t.x, t.z * 0.7f},
             Color(1.0f));
    } else if (s.turret == Turret::Open) {
        // Sloped armour walls round an open fighting compartment, a counterweight at the back.
        const Color inner(0.8f, 0.8f, 0.8f, 1.0f);
        float w = f.lo.halfWidth;
        float d = t.z * 0.5f;
        Vec3 base[5] = {{-w, 0, -d}, {w, 0, -d}, {w, 0, d * 0.5f}, {0, 0, d}, {-w, 0, d * 0.5f}};
        for (int i = 0; i < 5; ++i) {
            Vec3 a = base[i];
            Vec3 b = base[(i + 1) % 5];
            Vec3 mid = (a + b) * 0.5f;
            wall(turret, a, b, t.y, 0.06f, -math::normalized(Vec3(mid.x, 0, mid.z)) * 0.12f, inner);
        }
        block(turret, {0.0f, w - 0.05f, -d, d * 0.6f}, {0.04f, w - 0.05f, -d, d * 0.6f}, kDark);
        block(turret, {t.y * 0.1f, w * 0.8f, -d - 0.45f, -d}, {t.y * 0.7f, w * 0.75f, -d - 0.4f, -d}, Color(1.0f));
    } else {
        block(turret, f.lo, f.hi);
        if (s.turret == Turret::Bustle)
            block(turret, {t.y * 0.2f, f.lo.halfWidth * 0.8f, -t.z * 0.5f - 0.45f, -t.z * 0.3f},
                  {t.y * 0.95f, f.hi.halfWidth * 0.9f, -t.z * 0.5f - 0.35f, -t.z * 0.3f});
        if (s.turret == Turret::Flat && detail)  // sights and sensors of an unmanned turret
            turret.add(*Primitives::box({0.3f, 0.22f, 0.3f}), place({-t.x * 0.3f, t.y + 0.11f, 0.0f}), kDark);
    }
    if (!detail) return turret.finish();
    if (s.turret != Turret::Open) {
        // Commander's cupola with its hatch lid, a loader's hatch, the roof machine gun.
        Vec3 cupola(t.x * 0.22f, t.y, -t.z * 0.12f);
        drum(turret, cupola, 0.0f, 0.26f, 0.16f, 0.24f, 12, {1, 1}, Color(0.9f, 0.9f, 0.9f, 1));
        drum(turret, cupola + Vec3(0, 0.16f, 0), 0.0f, 0.24f, 0.04f, 0.22f, 12, {1, 1}, kDark);
        turret.add(*Primitives::box({0.36f, 0.04f, 0.4f}), place({-t.x * 0.2f, t.y + 0.02f, -t.z * 0.08f}), kDark);
        machineGun(turret, cupola + Vec3(0, 0.16f, 0.25f));
    } else {
        machineGun(turret, {t.x * 0.3f, t.y - 0.05f, -t.z * 0.45f});
    }
    // Lifting eyes and a stowage rack on the back.
    for (float side : {-1.0f, 1.0f})
        turret.add(*Primitives::box({0.05f, 0.08f, 0.05f}), place({side * t.x * 0.3f, t.y + 0.04f, t.z * 0.1f}), kDark);
    return turret.finish();
}

std::shared_ptr<Mesh> bandMesh(const TankStyle& s, bool detail) {
    Shape band;
    TurretForm f = turretForm(s);
    const Color white(1.0f);
    if (f.round) {
        float y0 = s.turretSize.y * 0.35f;
        float y1 = s.turretSize.y * 0.55f;
        float r0 = 0.5f - 0.1f * 0.35f + 0.02f;
        float r1 = 0.5f - 0.1f * 0.55f + 0.02f;
        drum(band, {0, 0, 0}, y0, r0, y1, r1, detail ? 18 : 8, {s.turretSize.x, s.turretSize.z}, white, false);
    } else {
        float f0 = s.turret == Turret::Open ? 0.55f : 0.35f;
        block(band, lerp(f.lo, f.hi, f0, 0.03f), lerp(f.lo, f.hi, f0 + 0.2f, 0.03f), white, 0.0f, false);
    }
    return band.finish();
}

std::shared_ptr<Mesh> gunMesh(const TankStyle& s, bool detail) {
    Shape gun;
    float spacing = s.gunRadius * 3.5f;
    int segments = detail ? 12 : 5;
    // Mantlet: a rounded shield over the trunnions, then the barrel's base sleeve.
    float mw = s.gunRadius * 7.0f + spacing * static_cast<float>(s.guns - 1);
    block(gun, {-s.gunRadius * 3.0f, mw * 0.5f, -0.12f, 0.2f}, {s.gunRadius * 3.0f, mw * 0.5f, -0.12f, 0.26f}, kDark);
    if (detail)
        gun.add(*Primitives::cylinder(s.gunRadius * 2.6f, mw * 0.9f, 10), place({0, 0, 0.12f}, kAxleAlongX), kDark);
    for (int g = 0; g < s.guns; ++g) {
        float x = (static_cast<float>(g) - static_cast<float>(s.guns - 1) * 0.5f) * spacing;
        barrel(gun, {x, 0, 0.2f}, s.gunRadius * 1.5f, 0.35f, segments, Color(0.9f, 0.9f, 0.9f, 1));
        barrel(gun, {x, 0, 0.2f}, s.gunRadius, s.gunLength - 0.2f, segments, Color(1.0f));
        if (s.fumeExtractor)
            barrel(gun, {x, 0, s.gunLength * 0.45f}, s.gunRadius * 1.7f, 0.4f, segments, Color(0.9f, 0.9f, 0.9f, 1));
        if (s.muzzleBrake)
            gun.add(*Primitives::box({s.gunRadius * 3.2f, s.gunRadius * 2.4f, 0.3f}),
                    place({x, 0, s.gunLength - 0.12f}));
    }
    return gun.finish();
}

std::shared_ptr<Mesh> roadWheelMesh(float radius, float width) {
    Shape wheel;
    axle(wheel, {}, radius, width, 12, kRubber);
    axle(wheel, {}, radius * 0.8f, width * 1.06f, 12, Color(1.0f));
    axle(wheel, {}, radius * 0.3f, width * 1.2f, 6, kDark);
    return wheel.finish();
}

std::shared_ptr<Mesh> sprocketMesh(float radius, float width) {
    Shape sprocket;
    axle(sprocket, {}, radius * 0.82f, width, 12, Color(1.0f));
    for (int i = 0; i < 10; ++i) {  // teeth that mesh with the track
        Quat spin = math::angleAxis(i * 36.0f, math::kRight);
        sprocket.add(*Primitives::box({width * 0.9f, 0.07f, 0.08f}), place(spin * Vec3(0, radius * 0.9f, 0), spin),
                     kDark);
    }
    axle(sprocket, {}, radius * 0.35f, width * 1.25f, 8, kDark);
    return sprocket.finish();
}

std::shared_ptr<Mesh> tyresMesh(const TankStyle& s, float radius, float width) {
    // A wheeled carrier's tyres of one side in one mesh, drawn with the belt material so their
    // tread scrolls as the belts would.
    Shape tyres;
    for (int i = 0; i < s.wheels; ++i) {
        float z = (static_cast<float>(i) / static_cast<float>(s.wheels - 1) - 0.5f) * s.hullLength * 0.72f;
        tyres.add(*Primitives::cylinder(radius, width, 16), place({0, radius, z}, kAxleAlongX));
    }
    return tyres.finish();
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

std::shared_ptr<Material> sideMaterial() {
    if (auto shared = MaterialLibrary::get(TankModels::kSideMaterial)) return shared;
    auto m = std::make_shared<Material>(Color(0.85f, 0.85f, 0.8f, 1.0f));
    m->enableInstancing = true;
    MaterialLibrary::put(TankModels::kSideMaterial, m);
    return m;
}

ModelPart lodPart(std::string name, std::shared_ptr<Mesh> near, std::shared_ptr<Mesh> far,
                  std::shared_ptr<Material> material) {
    ModelPart part{std::move(name), std::move(near), std::move(material)};
    part.lodMesh = std::move(far);
    part.lodDistance = TankModels::kLodDistance;
    return part;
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
    auto body = material(s, "Body", s.body, s.bodyTexture, true);
    auto accent = material(s, "Accent", s.accent, s.bodyTexture, true);
    auto wheelMaterial = material(s, "Wheels", s.accent * 0.8f + Color(0, 0, 0, 0.2f), "textures/white", true);
    auto beltMaterial = material(s, "Track", Color(1.0f), s.trackTexture, false);
    const HullShape h = hullShape(s);
    const bool wheeled = s.running == TankStyle::Running::Wheels;

    Model model;
    model.name = s.name;
    model.root.name = s.name;
    model.root.children.push_back(lodPart("Hull", hullMesh(s, true), hullMesh(s, false), body));

    // The gun's pivot as the battles were balanced for (the muzzle is where shots start).
    ModelPart gun = lodPart("Gun", gunMesh(s, true), gunMesh(s, false), accent);
    gun.position = {0.0f, s.turretSize.y * (s.turret == Turret::Open ? 0.45f : 0.5f), s.turretSize.z * 0.45f};
    ModelPart muzzle{"Muzzle"};
    muzzle.position = {0.0f, 0.0f, s.gunLength};
    gun.children.push_back(muzzle);
    ModelPart turret = lodPart("Turret", turretMesh(s, true), turretMesh(s, false), body);
    turret.position = {0.0f, h.top, s.turretForward};
    turret.children.push_back(gun);
    turret.children.push_back(lodPart("SideBand", bandMesh(s, true), bandMesh(s, false), sideMaterial()));
    model.root.children.push_back(turret);

    const float trackX = s.hullWidth * 0.5f - s.trackWidth * 0.5f;
    if (wheeled) {
        // Tyres as the "belts", hubs as the turning wheels.
        const float radius = wheelRadius(s);
        const float x = s.hullWidth * 0.5f - 0.05f;
        auto tyres = tyresMesh(s, radius, 0.32f);
        Shape hubShape;
        axle(hubShape, {}, radius * 0.55f, 0.36f, 10, Color(1.0f));
        axle(hubShape, {}, radius * 0.2f, 0.42f, 6, kDark);
        auto hub = hubShape.finish();
        for (float side : {-1.0f, 1.0f}) {
            ModelPart track = lodPart(side < 0 ? "TrackLeft" : "TrackRight", tyres, nullptr, beltMaterial);
            track.position = {side * x, 0.0f, 0.0f};
            track.ownMaterial = true;
            model.root.children.push_back(track);
            ModelPart wheels{side < 0 ? "WheelsLeft" : "WheelsRight"};
            wheels.position = {side * x, radius, 0.0f};
            for (int i = 0; i < s.wheels; ++i) {
                float z = (static_cast<float>(i) / static_cast<float>(s.wheels - 1) - 0.5f) * s.hullLength * 0.72f;
                ModelPart w = lodPart("Wheel" + std::to_string(i), hub, nullptr, wheelMaterial);
                w.position = {0.0f, 0.0f, z};
                wheels.children.push_back(w);
            }
            model.root.children.push_back(wheels);
        }
        return model;
    }

    const Running r = layoutTracks(s);
    auto beltMesh = beltAround(beltCircles(r), r.thickness, s.trackWidth);
    auto wheel = roadWheelMesh(r.wheelRadius, s.trackWidth * 0.7f);
    auto sprocket = sprocketMesh(r.sprocket.radius, s.trackWidth * 0.75f);
    auto idler = roadWheelMesh(r.idler.radius, s.trackWidth * 0.6f);
    auto roller = roadWheelMesh(0.07f, s.trackWidth * 0.4f);
    for (float side : {-1.0f, 1.0f}) {
        ModelPart track = lodPart(side < 0 ? "TrackLeft" : "TrackRight", beltMesh, nullptr, beltMaterial);
        track.position = {side * trackX, 0.0f, 0.0f};
        track.ownMaterial = true;
        model.root.children.push_back(track);
        // Wheel centres sit at the wheels' own height; the container at the road wheels'.
        const float axleY = r.roadWheels.front().y;
        ModelPart wheels{side < 0 ? "WheelsLeft" : "WheelsRight"};
        wheels.position = {side * trackX, axleY, 0.0f};
        for (std::size_t i = 0; i < r.roadWheels.size(); ++i) {
            ModelPart w = lodPart("Wheel" + std::to_string(i), wheel, nullptr, wheelMaterial);
            w.position = {0.0f, r.roadWheels[i].y - axleY, r.roadWheels[i].x};
            wheels.children.push_back(w);
        }
        ModelPart drive = lodPart("Sprocket", sprocket, nullptr, wheelMaterial);
        drive.position = {0.0f, r.sprocket.centre.y - axleY, r.sprocket.centre.x};
        wheels.children.push_back(drive);
        ModelPart rear = lodPart("Idler", idler, nullptr, wheelMaterial);
        rear.position = {0.0f, r.idler.centre.y - axleY, r.idler.centre.x};
        wheels.children.push_back(rear);
        for (std::size_t i = 0; i < r.rollers.size(); ++i) {
            ModelPart top = lodPart("Roller" + std::to_string(i), roller, nullptr, wheelMaterial);
            top.position = {0.0f, r.rollers[i].centre.y - axleY, r.rollers[i].centre.x};
            wheels.children.push_back(top);
        }
        model.root.children.push_back(wheels);
    }
    return model;
}

}  // namespace host
