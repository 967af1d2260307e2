#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

// The files of a test: a folder of its own and whole-file reads and writes. Every test that needs
// a temporary folder or a file's text takes them from here.
namespace test_support {

// A fresh empty folder for one test, removed afterwards.
class ScratchDir final {
public:
    explicit ScratchDir(const std::string& prefix = "tb-test") {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::path(::testing::TempDir()) /
                (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // A regular file: nothing can be created below it, even by root.
    std::filesystem::path blocker() const {
        const auto p = path_ / "not-a-folder";
        std::ofstream(p) << "x";
        return p;
    }

private:
    std::filesystem::path path_;
};

// The whole file, byte for byte; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace test_support
