#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace host {

// Parsed template files by path, read once per content root.
class TemplateLibrary final {
public:
    // The parsed templates/<path>.json. Throws ContentException for a refused path, a missing
    // file or a syntax error; file and pointer name where the path was written when given.
    static std::shared_ptr<const nlohmann::json> document(std::string_view path);
    // Whether path names a template file, quietly (a refused path is no template).
    static bool exists(std::string_view path);
    static void clear();
};

}  // namespace host
