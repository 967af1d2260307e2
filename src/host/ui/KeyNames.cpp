/*
 * Converts between keys and names by scanning the shared table in both directions; name matching
 * is exact and case-sensitive.
 */
#include "host/ui/KeyNames.h"

namespace host {

std::optional<Key> keyFromName(std::string_view name) {
    for (const auto& [key, keyName] : EnumNames<Key>::values) {
        if (name == keyName) return key;
    }
    return std::nullopt;
}

const char* keyName(Key key) {
    for (const auto& [k, name] : EnumNames<Key>::values) {
        if (k == key) return name;
    }
    return "Unknown";
}

}  // namespace host
