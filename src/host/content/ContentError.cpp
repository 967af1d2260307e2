#include "host/content/ContentError.h"

#include <fmt/format.h>

namespace host {

std::string ContentError::describe() const {
    std::string where = file;
    if (line > 0) where += fmt::format(":{}:{}", line, column);
    return fmt::format("{}: {}: expected {}", where, pointer.empty() ? "/" : pointer, expected);
}

ContentException::ContentException(ContentError error)
    : std::runtime_error(error.describe()), error_(std::move(error)) {}

}  // namespace host
