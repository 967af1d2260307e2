/*
 * Keeps one process-wide content folder and turns content-relative names into absolute paths
 * inside it. The folder is canonicalised whenever it is stored, because the containment test
 * compares it part by part with a path whose links are already followed. Each change of folder
 * also advances a counter, so results cached under an old value can be told apart.
 */
#include "host/content/ContentRoot.h"

#include <algorithm>
#include <system_error>

namespace host {

namespace {

namespace fs = std::filesystem;

fs::path canonicalRoot(const fs::path& root) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(root, ec), ec);
    if (ec) p = fs::absolute(root).lexically_normal();
    // A trailing separator would leave an empty last component and break the prefix test.
    if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
    return p;
}

// The nearest folder holding content/scenes above the running program: the source tree's
// content for a program built inside it (the game's build, tests, tools), so a program moved
// elsewhere finds its data there (or is told where by set). A build outside the source tree
// falls back on the source tree it was built from.
fs::path besideTheProgram() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without a readable executable link the climb starts at the working directory instead.
    for (fs::path dir = ec ? fs::current_path(ec) : exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::is_directory(dir / "content" / "scenes", ec)) return dir / "content";
        // The parent of "/" is "/" again, so the empty test alone would never end the loop.
        if (dir == dir.root_path()) break;
    }
#ifdef TB_SOURCE_CONTENT_DIR
    if (fs::is_directory(fs::path(TB_SOURCE_CONTENT_DIR) / "scenes", ec)) return TB_SOURCE_CONTENT_DIR;
#endif
    return fs::path("content");
}

// Member order matters: root is initialised from fallback, which must therefore be declared first.
struct RootState {
    fs::path fallback = canonicalRoot(besideTheProgram());
    fs::path root = fallback;
    std::uint64_t generation = 1;
};

// Built on first call, so static initialisers in other files can use it whatever their order.
RootState& state() {
    static RootState s;
    return s;
}

// Compares whole components: /data/content2 is not inside /data/content, though the text matches.
// The root itself does not count as inside.
bool isInside(const fs::path& root, const fs::path& candidate) {
    auto r = root.begin();
    auto c = candidate.begin();
    for (; r != root.end(); ++r, ++c) {
        if (c == candidate.end() || *r != *c) return false;
    }
    return c != candidate.end();
}

}  // namespace

const fs::path& ContentRoot::path() { return state().root; }

// The generation advances even when the folder stays the same.
void ContentRoot::set(const fs::path& root) {
    state().root = canonicalRoot(root);
    ++state().generation;
}

void ContentRoot::reset() { set(state().fallback); }

void ContentRoot::setDefault(const fs::path& root) {
    state().fallback = canonicalRoot(root);
    set(root);
}

std::uint64_t ContentRoot::generation() { return state().generation; }

std::optional<fs::path> ContentRoot::resolve(std::string_view relative, std::string* why) {
    auto refuse = [&](const char* reason) -> std::optional<fs::path> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (relative.empty()) return refuse("a non-empty path");
    if (relative.find('\0') != std::string_view::npos) return refuse("a path without NUL characters");
    if (relative.find('\\') != std::string_view::npos) return refuse("a path with forward slashes only");
    if (relative.front() == '/') return refuse("a path relative to the content folder");
    const fs::path rel{std::string(relative)};
    if (rel.is_absolute() || rel.has_root_name()) return refuse("a path relative to the content folder");
    // Refused even where the result would stay inside, as in "scenes/../scenes/Menu.json".
    if (std::any_of(rel.begin(), rel.end(), [](const fs::path& part) { return part == ".."; })) {
        return refuse("a path without \"..\"");
    }
    std::error_code ec;
    // Follows links in the part that exists; the rest may be missing, so success doesn't mean the
    // file is there.
    const fs::path resolved = fs::weakly_canonical(path() / rel, ec);
    if (ec || !isInside(path(), resolved)) return refuse("a path inside the content folder");
    return resolved;
}

std::optional<fs::path> ContentRoot::resolveIn(std::string_view folder, std::string_view name,
                                               std::string_view extension, std::string* why) {
    std::string reason;
    // The bare name is checked first because the prefix would hide faults: "/x" would become
    // "templates//x", and an empty name "templates/.json".
    if (!resolve(name, &reason)) {
        if (why) *why = reason;
        return std::nullopt;
    }
    return resolve(std::string(folder) + "/" + std::string(name) + std::string(extension), why);
}

std::string ContentRoot::display(const fs::path& absolute) {
    const fs::path rel = absolute.lexically_relative(path());
    // Paths outside the root are shown in full. The comparison is textual and follows no links.
    if (rel.empty() || *rel.begin() == "..") return absolute.generic_string();
    return rel.generic_string();
}

}  // namespace host
