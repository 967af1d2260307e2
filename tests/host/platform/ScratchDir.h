#pragma once

#include "support/TestFiles.h"

namespace host::test {

using test_support::readFile;
using test_support::writeFile;

// The platform tests' folders carry their own prefix.
class ScratchDir final {
public:
    ScratchDir() : dir_("tb-platform") {}

    const std::filesystem::path& path() const { return dir_.path(); }
    std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }
    std::filesystem::path blocker() const { return dir_.blocker(); }

private:
    test_support::ScratchDir dir_;
};

}  // namespace host::test
