/*
 * Folds the names and bytes of the content files into one 64-bit FNV-1a value. contentHash walks
 * the folder only when the content root differs from the one it last hashed, and otherwise returns
 * the stored result.
 */
#include "app/GameVersion.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/content/ContentRoot.h"

namespace {

void mix(std::uint64_t& h, std::string_view bytes) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
}

std::uint64_t hashFolder(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(root));
    }
    // Directory iteration has no specified order, so sorting keeps the hash from depending on it.
    std::sort(files.begin(), files.end());
    std::uint64_t h = 14695981039346656037ull;
    for (const std::filesystem::path& file : files) {
        mix(h, file.generic_string());
        // The zero byte ends the name: without it, file "ab" holding "c" and file "a" holding "bc"
        // would feed the same bytes.
        mix(h, std::string_view("\0", 1));
        std::ifstream in(root / file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        mix(h, bytes);
    }
    return h;
}

}  // namespace

std::uint64_t contentHash() {
    static std::filesystem::path hashedRoot;
    static std::uint64_t hash = 0;
    const std::filesystem::path& root = host::ContentRoot::path();
    if (root != hashedRoot) {
        hash = hashFolder(root);
        hashedRoot = root;
    }
    return hash;
}
