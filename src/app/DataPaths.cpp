/*
 * Finds the data folders by testing candidates relative to the executable's folder, in order of
 * preference. Missing or unreadable folders are skipped without an exception.
 */
#include "DataPaths.h"

#include <system_error>

#include "host/content/ContentRoot.h"

namespace fs = std::filesystem;

namespace {

bool isDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

}  // namespace

fs::path DataPaths::executableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the current folder stands in.
    return ec ? fs::current_path(ec) : exe.parent_path();
}

fs::path DataPaths::contentDir() {
    const fs::path exe = executableDir();
    for (const fs::path& candidate : {exe / ".." / "share" / "tankbattle" / "content", exe / "content"})
        if (isDir(candidate / "scenes")) return candidate.lexically_normal();
    return {};
}

void DataPaths::useContent(const fs::path& chosen) {
    if (const fs::path installed = contentDir(); !installed.empty()) host::ContentRoot::setDefault(installed);
    // Set after the default, so a chosen folder and an installed one can both be registered.
    if (!chosen.empty()) host::ContentRoot::set(chosen);
}

std::vector<fs::path> DataPaths::bakedNavmeshRoots() {
    const fs::path exe = executableDir();
    std::vector<fs::path> roots;
    for (const fs::path& candidate : {exe / ".." / "share" / "tankbattle", exe})
        if (isDir(candidate / "navmesh")) roots.push_back(candidate.lexically_normal());
    // Starts one level up, as the executable's own folder was tested above.
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (isDir(dir / "navmesh")) {
            roots.push_back(dir);
            break;
        }
        // The root is its own parent, so without this test the loop would never end.
        if (dir == dir.root_path()) break;
    }
    return roots;
}
