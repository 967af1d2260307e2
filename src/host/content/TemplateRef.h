#pragma once

#include <string>

namespace host {

// A template by its content path without extension: "PlayerTanks/Tank_player (5)" names
// templates/PlayerTanks/Tank_player (5).json. The loader checks that the file exists.
struct TemplateRef {
    std::string path;

    explicit operator bool() const { return !path.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

}  // namespace host
