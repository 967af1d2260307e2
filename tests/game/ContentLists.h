#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game_test {

// The battlefields' scene names as the content lists them (assets/Battlefields.json), for test
// tables made before any world exists.
inline std::vector<std::string> battlefieldScenes() {
    std::ifstream in(TB_CONTENT_DIR "/assets/Battlefields.json");
    const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> scenes;
    if (list.is_discarded()) return scenes;
    for (const auto& entry : list["fields"]["battlefields"]) scenes.push_back(entry.value("scene", ""));
    return scenes;
}

}  // namespace game_test
