/*
 * Turns a JSON description into navigation objects in a world. load parses the file and hands the
 * tree to build, which creates the settings object first and then one object per entry, with vec3
 * and readWalkable reading the nested values. Bad input at any depth leaves as std::runtime_error,
 * whichever layer noticed it.
 */
#include "NavBakeScene.h"

#include <fstream>
#include <stdexcept>

#include "host/core/World.h"
#include "host/nav/NavMeshSettings.h"
#include "host/nav/NavObstacle.h"
#include "host/nav/NavWalkableSurface.h"

namespace {

using nlohmann::json;

// Only a missing key gives the fallback; a present one must be an array of exactly three, so [1,
// 2] throws. An element that is not a number raises a json exception, which build converts.
host::Vec3 vec3(const json& j, const char* key, host::Vec3 fallback) {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (!v.is_array() || v.size() != 3) throw std::runtime_error(std::string("\"") + key + "\" needs 3 numbers");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

void readWalkable(const json& j, host::NavWalkableSurface& s) {
    const std::string shape = j.value("shape", "box");
    if (shape == "box") {
        s.shape = host::NavWalkableSurface::Shape::Box;
        s.center = vec3(j, "center", s.center);
        s.size = vec3(j, "size", s.size);
    } else if (shape == "heightfield") {
        s.shape = host::NavWalkableSurface::Shape::Heightfield;
        s.samplesX = j.at("samplesX").get<int>();
        s.samplesZ = j.at("samplesZ").get<int>();
        // value() returns a temporary here, and binding it to a const reference keeps it alive to
        // the end of the block.
        const json& spacing = j.value("spacing", json::array({1.0f, 1.0f}));
        s.spacing = {spacing.at(0).get<float>(), spacing.at(1).get<float>()};
        s.heights = j.at("heights").get<std::vector<float>>();
        // The minimums are tested first, so a negative count never reaches the cast to size_t. A 3
        // x 2 grid needs exactly 6 heights.
        if (s.samplesX < 2 || s.samplesZ < 2 || s.heights.size() != std::size_t(s.samplesX) * std::size_t(s.samplesZ))
            throw std::runtime_error("heightfield needs samplesX * samplesZ heights, at least 2 x 2");
    } else if (shape == "mesh") {
        s.shape = host::NavWalkableSurface::Shape::Mesh;
        for (const json& v : j.at("vertices")) s.vertices.emplace_back(v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>());
        s.indices = j.at("indices").get<std::vector<std::uint32_t>>();
        if (s.indices.size() % 3 != 0) throw std::runtime_error("mesh indices must come in threes");
        // With 3 vertices the valid indices are 0 to 2. A -1 in the file converts to 4294967295
        // and is caught here too.
        for (std::uint32_t i : s.indices)
            if (i >= s.vertices.size()) throw std::runtime_error("mesh index past the vertex list");
    } else {
        throw std::runtime_error("unknown walkable shape \"" + shape + "\"");
    }
}

}  // namespace

void NavBakeScene::build(host::World& world, const json& scene) {
    try {
        if (scene.contains("navMeshSettings")) {
            const json& j = scene.at("navMeshSettings");
            auto& s = world.createObject("NavMeshSettings").addComponent<host::NavMeshSettings>();
            // Each absent key leaves the component's own default in place, as the current value is
            // passed as the fallback.
            s.agentRadius = j.value("agentRadius", s.agentRadius);
            s.agentHeight = j.value("agentHeight", s.agentHeight);
            s.maxSlope = j.value("maxSlope", s.maxSlope);
            s.stepHeight = j.value("stepHeight", s.stepHeight);
            s.cellSize = j.value("cellSize", s.cellSize);
            s.cellHeight = j.value("cellHeight", s.cellHeight);
            s.maxAgents = j.value("maxAgents", s.maxAgents);
        }
        for (const json& o : scene.value("objects", json::array())) {
            host::SceneObject& object = world.createObject(o.value("name", "Object"));
            host::Transform& t = object.transform();
            t.setPosition(vec3(o, "position", host::Vec3(0.0f)));
            t.setEulerAngles(vec3(o, "rotation", host::Vec3(0.0f)));
            t.setLocalScale(vec3(o, "scale", host::Vec3(1.0f)));
            if (o.contains("walkable")) readWalkable(o.at("walkable"), object.addComponent<host::NavWalkableSurface>());
            if (o.contains("obstacle")) {
                auto& obstacle = object.addComponent<host::NavObstacle>();
                obstacle.center = vec3(o.at("obstacle"), "center", obstacle.center);
                obstacle.size = vec3(o.at("obstacle"), "size", obstacle.size);
            }
        }
    } catch (const json::exception& e) {
        // json exceptions do not derive from std::runtime_error, so they are rethrown as one to
        // keep the header's promise. Errors thrown by vec3 and readWalkable already have that type
        // and pass this handler by.
        throw std::runtime_error(e.what());
    }
}

void NavBakeScene::load(host::World& world, const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    json scene;
    try {
        scene = json::parse(in);
    } catch (const json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    // Outside the try block: build does its own conversion of json errors.
    build(world, scene);
}
