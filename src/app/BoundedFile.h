#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Reads a whole input file named on the command line, refusing what could hang or swamp the
// game: anything but a regular file (checked before opening, so a FIFO never blocks and a
// device never ends) and more than a given number of bytes.
class BoundedFile final {
public:
    // The file's bytes, or none with the reason in why ("not a regular file: a folder").
    static std::optional<std::string> read(const std::string& path, std::size_t maxBytes, std::string& why);
};
