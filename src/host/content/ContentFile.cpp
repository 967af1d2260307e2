#include "host/content/ContentFile.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>

#include "host/content/ContentError.h"
#include "host/content/ContentLimits.h"
#include "host/content/ContentRoot.h"

namespace host {

namespace {

using Json = nlohmann::json;

// nlohmann's message is "[json.exception.parse_error.101] parse error at line 1, column 5: <what>".
std::string syntaxDetail(const std::string& what) {
    const auto colon = what.find(": ", what.find("column"));
    if (colon != std::string::npos) return what.substr(colon + 2);
    const auto bracket = what.find("] ");  // "[json.exception.out_of_range.406] number overflow ..."
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

// Builds the document like nlohmann's own parser, but hands every error back (an overflowing
// number such as 1e400 included) with the byte it stopped at, instead of throwing.
class DocumentBuilder final : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    explicit DocumentBuilder(Json& root) : json_sax_dom_parser(root, false) {}
    template <class Exception>
    bool parse_error(std::size_t byte, const std::string& /*token*/, const Exception& e) {
        errorByte = byte;
        errorText = e.what();
        return false;
    }
    std::size_t errorByte = 0;  // 1-based, the byte that failed (one past the end at EOF)
    std::string errorText;
};

[[noreturn]] void failAt(const std::string& text, const std::string& file, std::size_t byte, std::string expected) {
    ContentError error;
    error.file = file;
    const std::size_t at = byte == 0 ? 0 : std::min<std::size_t>(byte - 1, text.size());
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
    error.expected = std::move(expected);
    throw ContentException(std::move(error));
}

// nlohmann's parser keeps its own stack, but everything after it (copies, destruction,
// recursive readers) walks a document recursively: refuse deep nesting before parsing.
void checkDepth(const std::string& text, const std::string& file) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > ContentLimits::kMaxJsonDepth)
                failAt(text, file, i + 1,
                       fmt::format("JSON nested at most {} arrays and objects deep", ContentLimits::kMaxJsonDepth));
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

}  // namespace

std::shared_ptr<const nlohmann::json> ContentFile::read(const std::filesystem::path& absolute) {
    const std::string file = ContentRoot::display(absolute);
    // Before opening: a FIFO would block the open, a device never end.
    std::error_code statError;
    const auto status = std::filesystem::status(absolute, statError);
    if (!statError && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        ContentError error;
        error.file = file;
        error.expected = std::filesystem::is_directory(status)               ? "a regular file, got a folder"
                         : status.type() == std::filesystem::file_type::fifo ? "a regular file, got a FIFO"
                                                                             : "a regular file, got a device or socket";
        throw ContentException(std::move(error));
    }
    std::ifstream in(absolute, std::ios::binary);
    if (!in) {
        ContentError error;
        error.file = file;
        error.expected = "an existing, readable file";
        throw ContentException(std::move(error));
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(absolute, ec);
    std::string text;
    if (!ec && size <= ContentLimits::kMaxFileBytes) {
        text.reserve(static_cast<std::size_t>(size));
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A file that grows while it is read is held to the same bound.
    if (ec || size > ContentLimits::kMaxFileBytes || text.size() > ContentLimits::kMaxFileBytes) {
        ContentError error;
        error.file = file;
        error.expected =
            ec ? "a regular file of known size"
               : fmt::format("a file of at most {} MiB, got {} bytes", ContentLimits::kMaxFileBytes / (1024 * 1024),
                             std::max<std::uintmax_t>(size, text.size()));
        throw ContentException(std::move(error));
    }
    return parse(text, file);
}

std::shared_ptr<const nlohmann::json> ContentFile::parse(const std::string& text, const std::string& file) {
    if (text.size() > ContentLimits::kMaxFileBytes) {
        ContentError error;
        error.file = file;
        error.expected = fmt::format("a file of at most {} MiB, got {} bytes",
                                     ContentLimits::kMaxFileBytes / (1024 * 1024), text.size());
        throw ContentException(std::move(error));
    }
    checkDepth(text, file);
    auto doc = std::make_shared<Json>();
    DocumentBuilder builder(*doc);
    if (!Json::sax_parse(text, &builder) || builder.is_errored()) {
        const bool overflow = builder.errorText.find("out_of_range") != std::string::npos;
        failAt(text, file, builder.errorByte,
               fmt::format("{} ({})", overflow ? "a number that fits a double" : "valid JSON",
                           syntaxDetail(builder.errorText)));
    }
    return doc;
}

}  // namespace host
