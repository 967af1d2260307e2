/*
 * Resolves content-relative paths through ContentRoot, turning a refusal into an empty path.
 */
#include "host/content/AssetPath.h"

#include "host/content/ContentRoot.h"

namespace host {

std::filesystem::path AssetPath::absolute() const {
    if (path.empty()) return {};
    return ContentRoot::resolve(path).value_or(std::filesystem::path{});
}

}  // namespace host
