#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// The folder every scene, template and data asset is read from: by default the nearest
// content/ folder (one holding scenes/) above the running program, unless the program sets
// another (the app's data folder or command line, tests' fixture folders). No name read from
// content or preferences may reach a file outside it.
class ContentRoot final {
public:
    static const std::filesystem::path& path();
    static void set(const std::filesystem::path& root);
    static void reset();                                        // back to the default
    static void setDefault(const std::filesystem::path& root);  // the default from now on, and the root
    // Changes on every set/reset; caches of parsed files compare it.
    static std::uint64_t generation();

    // The absolute path of a content-relative name, or none (with the reason in why) when the name
    // is empty, absolute, holds "..", a backslash or NUL, or resolves (through links) outside.
    static std::optional<std::filesystem::path> resolve(std::string_view relative, std::string* why = nullptr);
    // The file folder/name+extension ("templates", "PlayerTanks/Tank", ".json"), where name follows
    // the same rules as resolve.
    static std::optional<std::filesystem::path> resolveIn(std::string_view folder, std::string_view name,
                                                          std::string_view extension, std::string* why = nullptr);
    // Forward-slash form relative to the root, for messages ("scenes/Menu.json").
    static std::string display(const std::filesystem::path& absolute);
};

}  // namespace host
