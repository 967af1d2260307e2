#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace host {

// Where a content file is wrong and what it should have held.
struct ContentError {
    std::string file;      // content-relative path, "scenes/Menu.json"
    std::string pointer;   // JSON pointer into the file, "/objects/3/components/0/fields/speed"
    int line = 0;          // 1-based; syntax errors only (0 otherwise)
    int column = 0;        // 1-based; syntax errors only
    std::string expected;  // "a number, got a string"

    // "scenes/Menu.json:4:12: /objects/0: expected ..." (line and column only when known), one
    // printable line: control characters escaped, each part cut to a readable length.
    std::string describe() const;
};

// text in double quotes for a message: control characters escaped as \n, \u0000..., and cut
// after ContentLimits::kMaxQuotedBytes (on a character boundary) with the full length noted.
std::string quoteForMessage(std::string_view text);

// Thrown inside the loaders; the public entry points catch it and report a ContentError.
class ContentException final : public std::runtime_error {
public:
    explicit ContentException(ContentError error);
    const ContentError& error() const { return error_; }

private:
    ContentError error_;
};

}  // namespace host
