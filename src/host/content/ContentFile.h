#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace host {

// One parsed content file.
class ContentFile final {
public:
    // Reads and parses a file under the content root. Throws ContentException: a missing file
    // ("an existing file"), or a syntax error with its line and column.
    static std::shared_ptr<const nlohmann::json> read(const std::filesystem::path& absolute);
    // Parses text as if read from file (display path), with the same errors.
    static std::shared_ptr<const nlohmann::json> parse(const std::string& text, const std::string& file);
};

}  // namespace host
