#pragma once

#include <filesystem>
#include <vector>

// Where the game's read-only data is, found from the executable's own folder so that a build
// moved to another folder, another machine or a phone runs:
//   <exe>/../share/tankbattle/{content,navmesh}   an installed tree (cmake --install)
//   <exe>/{content,navmesh}                       a flat bundle
//   else the developer's build inside the source tree: the nearest navmesh/ above <exe>
//   (build/<preset>/navmesh) and host::ContentRoot's default, the nearest content/ above it
class DataPaths final {
public:
    static std::filesystem::path executableDir();
    // The installed or bundled content folder; empty for a build inside the source tree.
    static std::filesystem::path contentDir();
    // Points host::ContentRoot at the installed or bundled content, or at `chosen` when given
    // (--content). Every way the game starts calls this before it loads anything.
    static void useContent(const std::filesystem::path& chosen);
    // Folders holding a navmesh/ folder of baked meshes, nearest first.
    static std::vector<std::filesystem::path> bakedNavmeshRoots();
};
