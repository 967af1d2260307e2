#pragma once

#include <filesystem>
#include <string>

namespace host {

// A file under the content folder by its content-relative path ("textures/sand.png"). The loader
// refuses paths that would leave the folder; whether the file exists is its user's concern.
struct AssetPath {
    std::string path;

    explicit operator bool() const { return !path.empty(); }
    bool operator==(const AssetPath&) const = default;
    // The file's absolute path; empty when path is empty or refused.
    std::filesystem::path absolute() const;
};

}  // namespace host
