// Scene reading and template copies: a generated folder of one scene of N tanks, each a template
// of a body, a turret and a gun with references between them.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "host/content/Blueprint.h"
#include "host/content/ComponentRegistry.h"
#include "host/content/ContentRoot.h"
#include "host/content/Instantiate.h"
#include "host/core/Behaviour.h"
#include "host/core/World.h"

namespace {

// Each field here is of a different kind for the loader: numbers, a vector, a list, a reference to
// a component and one to an object. The template written by makeContent fills all of them across
// its three parts.
class Part final : public host::Behaviour {
public:
    float speed = 0;  // m/s
    int ammo = 0;
    host::Vec3 offset{0};
    host::Ref<Part> next;
    host::Ref<host::SceneObject> target;
    std::vector<host::Vec3> points;
    // The strings are the keys that the JSON "fields" blocks use, so a renamed key has to change
    // here and in makeContent together.
    static void reflect(host::Reflector<Part>& r) {
        r.field("speed", &Part::speed).field("ammo", &Part::ammo).field("offset", &Part::offset);
        r.field("next", &Part::next).field("target", &Part::target).field("points", &Part::points);
    }
};

// Process id and tank count go into the folder name so that runs side by side do not share files.
// Within one process the same path comes back when a benchmark function is called again, and the
// files are then written anew.
std::filesystem::path makeContent(int tanks) {
    const auto root = std::filesystem::temp_directory_path() / fmt::format("tb_content_bench_{}_{}", ::getpid(), tanks);
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "templates");
    // Ids tie the files together: next and target name the objects "turret" and "gun" declared
    // further down, and the scene's overrides reach the root component through its id "body".
    std::ofstream(root / "templates" / "Tank.json") << R"({
      "name": "Tank",
      "components": [{"type": "Bench.Part", "id": "body", "fields": {"speed": 5, "next": "turret", "target": "gun"}}],
      "children": [
        {"id": "turret", "name": "Turret", "position": [0, 1, 0],
         "components": [{"type": "Bench.Part", "fields": {"ammo": 30, "next": "gun", "offset": [0, 0.5, 0]}}],
         "children": [{"id": "gun", "name": "Gun", "components": [{"type": "Bench.Part", "fields": {"points": [[0, 0, 1], [0, 0, 2]]}}]}]}
      ]})";
    std::ofstream scene(root / "scenes" / "Battle.json");
    scene << R"({"objects": [)";
    for (int i = 0; i < tanks; ++i) {
        // Doubled braces are fmt's escape for literal ones. For i = 8 this writes a leading comma,
        // id "t8", position [24, 0, 0] and speed 1, so neighbouring tanks override the speed with
        // different values.
        scene << fmt::format(
            R"({}{{"template": "Tank", "id": "t{}", "position": [{}, 0, 0], "overrides": {{"body": {{"fields": {{"speed": {}}}}}}}}})",
            i ? "," : "", i, i * 3, i % 7);
    }
    scene << "]}";
    // The scene stream is flushed and closed by its destructor on return, before a caller reads
    // the file.
    return root;
}

void BM_PrepareScene(benchmark::State& state) {
    host::ComponentRegistry::add<Part>("Bench.Part");
    const auto root = makeContent(static_cast<int>(state.range(0)));
    host::ContentRoot::set(root);
    for (auto _ : state) {
        auto blueprint = host::Blueprint::forScene("Battle");
        blueprint->prepare();
        benchmark::DoNotOptimize(blueprint.get());
    }
    // Every tank counts as three objects, the body, turret and gun, so 100 tanks give 300 items an
    // iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);  // objects
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_PrepareScene)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_InstantiateTemplate(benchmark::State& state) {
    host::ComponentRegistry::add<Part>("Bench.Part");
    const auto root = makeContent(1);
    host::ContentRoot::set(root);
    host::World world;
    const host::TemplateRef tank{"Tank"};
    int n = 0;
    for (auto _ : state) {
        host::SceneObject* copy =
            host::instantiate(tank, host::Vec3(static_cast<float>(n++), 0, 0), host::math::identity());
        // Removing the copy is left out of the timing, and doing it every iteration keeps copies
        // from piling up in the world.
        state.PauseTiming();
        world.destroyImmediate(*copy);
        state.ResumeTiming();
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

void BM_InstantiateLiveObject(benchmark::State& state) {
    host::ComponentRegistry::add<Part>("Bench.Part");
    const auto root = makeContent(1);
    host::ContentRoot::set(root);
    host::World world;
    // The source is built from the template once, outside the timing, and stays alive so that each
    // iteration copies the same live object.
    host::SceneObject* source = host::instantiate(host::TemplateRef{"Tank"});
    for (auto _ : state) {
        host::SceneObject* copy = host::instantiate(*source);
        state.PauseTiming();
        world.destroyImmediate(*copy);
        state.ResumeTiming();
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_InstantiateLiveObject)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
