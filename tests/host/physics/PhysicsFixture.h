/*
 * Supplies the world, shape helpers and callback recorder that the physics tests share. A test
 * places objects through the helpers, attaches logs with listen(), and moves time on with run().
 * All logs write to one list of lines owned by the fixture, while each keeps its own copies of the
 * collisions it received. Member order matters: the list is built before the world and destroyed
 * after it, and the physics reference is taken from a world that already exists.
 */
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/Collision.h"
#include "host/physics/MeshCollider.h"
#include "host/physics/Physics.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/RigidBody.h"
#include "host/physics/SphereCollider.h"
#include "host/physics/TerrainCollider.h"

namespace host::test {

inline constexpr float kFrame = 0.02f;  // s, one fixed step per frame

// Writes every trigger and collision callback it receives as a line.
class EventLog final : public Behaviour {
public:
    // Not owned, and null until listen() sets it. Callbacks and count() dereference it unchecked,
    // so add logs through listen().
    std::vector<std::string>* lines = nullptr;
    std::vector<Collision> collisions;
    void OnTriggerEnter(Collider& other) override { add("enter", other); }
    void OnTriggerStay(Collider& other) override { add("stay", other); }
    void OnTriggerExit(Collider& other) override { add("exit", other); }
    void OnCollisionEnter(const Collision& c) override {
        // Copied, so a test can read the details after the callback has returned.
        collisions.push_back(c);
        add("collision", *c.collider);
    }
    int count(const std::string& line) const {
        int n = 0;
        // Compares whole lines. As the list is shared, the receiver's name at the front tells one
        // log's lines from another's.
        for (const auto& l : *lines) n += l == line;
        return n;
    }

private:
    // The receiver comes first and the other party last, as in "Crate collision Ground".
    void add(const char* what, Collider& other) {
        lines->push_back(sceneObject()->name() + " " + what + " " + other.sceneObject()->name());
    }
};

// A world with its physics and helpers to place shapes in it.
class PhysicsFixture : public ::testing::Test {
protected:
    std::vector<std::string> events;  // outlives the world
    World world{7};
    PhysicsWorld& physics = PhysicsWorld::of(world);

    // 50 frames make one second of simulated time at normal time scale.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.tick(kFrame);
    }

    SceneObject& object(const std::string& name, Vec3 position, Transform* parent = nullptr) {
        SceneObject& o = world.createObject(name, parent);
        // Set after parenting and given in world space: a child placed at y = 11 under a parent at
        // 10 sits one metre above it.
        o.transform().setPosition(position);
        return o;
    }
    BoxCollider& box(const std::string& name, Vec3 position, Vec3 size = Vec3(1), Transform* parent = nullptr) {
        SceneObject& o = object(name, position, parent);
        BoxCollider& b = o.addComponent<BoxCollider>();
        b.setSize(size);
        return b;
    }
    SphereCollider& sphere(const std::string& name, Vec3 position, float radius = 0.5f) {
        SphereCollider& s = object(name, position).addComponent<SphereCollider>();
        s.setRadius(radius);
        return s;
    }
    // A dynamic body with a box collider.
    RigidBody& dynamicBox(const std::string& name, Vec3 position, Vec3 size = Vec3(1)) {
        BoxCollider& b = box(name, position, size);
        // The collider is already in place when the body is added, and the object has no other
        // shape.
        return b.sceneObject()->addComponent<RigidBody>();
    }
    EventLog& listen(SceneObject& o) {
        EventLog& log = o.addComponent<EventLog>();
        log.lines = &events;
        return log;
    }

    // A 41 x 41 terrain 1 m apart with hills up to 3 m, its first sample at the origin.
    static float hill(float x, float z) { return 1.5f + 1.5f * std::sin(x * 0.25f) * std::cos(z * 0.2f); }
    TerrainCollider& hillyTerrain() {
        constexpr int n = 41;
        std::vector<float> h;
        // Rows run along z with x changing fastest, so the sample at (x, z) has index z * 41 + x.
        // The 41 samples per side span 40 m.
        for (int z = 0; z < n; ++z) {
            for (int x = 0; x < n; ++x) h.push_back(hill(static_cast<float>(x), static_cast<float>(z)));
        }
        TerrainCollider& t = object("Terrain", Vec3(0)).addComponent<TerrainCollider>();
        t.setHeights(n, n, Vec2(1), std::move(h));
        return t;
    }
};

}  // namespace host::test
