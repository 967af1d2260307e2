#pragma once

#include <filesystem>
#include <vector>

#include "host/platform/PreferencesRow.h"

namespace host {

// Reads what can still be read of a damaged preferences file (or of its backup), row by row:
// a damaged page loses the rows on it, not the rows after it. Never writes to the file.
class PreferencesSalvage final {
public:
    struct Result {
        std::vector<PreferencesRow> rows;  // in the order they were written
        bool complete = false;             // the whole table was read without an error
    };

    static Result read(const std::filesystem::path& file);

    PreferencesSalvage() = delete;
};

}  // namespace host
