// navbake: bakes the navmeshes of the content scenes ahead of time (the build runs it into
// <build>/navmesh), so that starting a battle loads its mesh instead of baking it.
#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include <filesystem>

#include "NavBake.h"
#include "host/content/ComponentRegistry.h"
#include "host/content/ContentRoot.h"
#include "host/platform/LogSetup.h"
#include "host/platform/UserPaths.h"

// Settles the folders and the scene list, bakes the scenes in turn, and prunes last. One failed
// scene does not stop the rest; it is counted and turns the exit code to 1.
int main(int argc, char** argv) {
    CLI::App app{"Bakes the navmeshes of content scenes into a navmesh cache folder."};
    std::vector<std::string> scenes;
    std::filesystem::path content;
    std::filesystem::path root;
    bool prune = false;
    bool verbose = false;
    app.add_option("scenes", scenes, "Scene names (default: every scene of the content folder)");
    app.add_option("--content", content, "Content folder (default: the one built in)")->check(CLI::ExistingDirectory);
    app.add_option("--out", root, "Cache folder; files go to <out>/navmesh (default: the user's cache folder)");
    app.add_flag("--prune", prune, "Remove navmesh files of the folder that these scenes no longer make");
    app.add_flag("-v,--verbose", verbose,
                 "Also name the scenes without navmesh settings, and log the engine's information lines");
    // Returns from main here on a bad argument or on --help, before any folder is touched.
    CLI11_PARSE(app, argc, argv);

    // Verbose: the engine's information lines too, such as each navmesh's bake or load time.
    host::LogSetup::configure(verbose ? host::LogSetup::Options{} : host::LogSetup::quietOptions());
    // Must come before contentScenes(), which lists the scenes folder of whichever content root is
    // set.
    if (!content.empty()) host::ContentRoot::set(content);
    if (root.empty()) root = host::UserPaths::cacheDir();
    if (scenes.empty()) scenes = NavBake::contentScenes();

    const NavBake bake(root);
    std::vector<NavBake::Result> results;
    int failures = 0;
    for (const std::string& scene : scenes) {
        const NavBake::Result r = bake.bakeScene(scene);
        switch (r.status) {
            case NavBake::Status::Skipped:
                if (verbose) fmt::print("navbake: {}: no navmesh settings, skipped\n", scene);
                break;
            case NavBake::Status::Baked:
            case NavBake::Status::Cached:
                fmt::print("navbake: {}: {} ({} polygons, {:.0f} ms) -> {}\n", scene,
                           r.status == NavBake::Status::Baked ? "baked" : "already baked", r.polygons, r.milliseconds,
                           r.file.string());
                break;
            case NavBake::Status::Failed:
                fmt::print(stderr, "navbake: {}: {}\n", scene, r.error);
                ++failures;
                break;
        }
        // Every result is kept, whatever its status; prune itself picks out those that own a file.
        results.push_back(r);
    }
    // A failed scene has no file in its result, so pruning after a failure would delete a mesh it
    // may have from an earlier run. The scenes of this run are the whole keep list: with --prune
    // and a single scene named, the other scenes' .bin files go as well.
    if (prune && failures == 0) {
        if (const int removed = bake.prune(results)) fmt::print("navbake: removed {} stale navmesh files\n", removed);
    }
    return failures == 0 ? 0 : 1;
}
