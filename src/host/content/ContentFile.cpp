#include "host/content/ContentFile.h"

#include <fstream>
#include <sstream>

#include "host/content/ContentError.h"
#include "host/content/ContentRoot.h"

namespace host {

namespace {

// nlohmann's message is "[json.exception.parse_error.101] parse error at line 1, column 5: <what>".
std::string syntaxDetail(const std::string& what) {
    const auto colon = what.find(": ", what.find("column"));
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::shared_ptr<const nlohmann::json> ContentFile::read(const std::filesystem::path& absolute) {
    std::ifstream in(absolute, std::ios::binary);
    if (!in) {
        ContentError error;
        error.file = ContentRoot::display(absolute);
        error.expected = "an existing, readable file";
        throw ContentException(std::move(error));
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), ContentRoot::display(absolute));
}

std::shared_ptr<const nlohmann::json> ContentFile::parse(const std::string& text, const std::string& file) {
    try {
        return std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
    } catch (const nlohmann::json::parse_error& e) {
        ContentError error;
        error.file = file;
        // e.byte is 1-based and points at the character that failed (one past the end at EOF).
        const std::size_t at = e.byte == 0 ? 0 : std::min<std::size_t>(e.byte - 1, text.size());
        error.line = 1;
        error.column = 1;
        for (std::size_t i = 0; i < at; ++i) {
            if (text[i] == '\n') {
                ++error.line;
                error.column = 1;
            } else {
                ++error.column;
            }
        }
        error.expected = "valid JSON (" + syntaxDetail(e.what()) + ")";
        throw ContentException(std::move(error));
    }
}

}  // namespace host
