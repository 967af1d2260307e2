/*
 * Checks which folders UserPaths picks under different environment variables and under an override
 * root. Both settings reach beyond a single test, so each test undoes its own: ScopedEnv restores
 * the variables in its destructor, and the override test ends by passing an empty root.
 */
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "host/platform/UserPaths.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

// Sets or unsets an environment variable for one scope.
class ScopedEnv final {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied before the change below, because setenv may invalidate the pointer from getenv.
        // If the variable was unset, old_ stays empty and the destructor unsets it again.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserPaths, FollowsXdgFoldersAndFallsBackToHome) {
    ScratchDir dir;
    const std::string home = (dir / "home").string();
    const std::string xdg = (dir / "xdg").string();
    // An empty optional unsets the variable. In the last row a relative path and an empty string
    // must both be ignored, so HOME decides.
    struct Case {
        std::optional<std::string> xdgData, xdgCache;
        fs::path data, cache;
    } cases[] = {
        {xdg + "/data", xdg + "/cache", fs::path(xdg) / "data/tankbattle", fs::path(xdg) / "cache/tankbattle"},
        {std::nullopt, std::nullopt, fs::path(home) / ".local/share/tankbattle", fs::path(home) / ".cache/tankbattle"},
        {"relative/ignored", "", fs::path(home) / ".local/share/tankbattle", fs::path(home) / ".cache/tankbattle"},
    };
    ScopedEnv homeEnv("HOME", home);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.string());
        ScopedEnv data("XDG_DATA_HOME", c.xdgData);
        ScopedEnv cache("XDG_CACHE_HOME", c.xdgCache);
        EXPECT_EQ(UserPaths::dataDir(), c.data);
        EXPECT_EQ(UserPaths::cacheDir(), c.cache);
        // The scratch folder starts empty, so these exist only if the calls above created them.
        EXPECT_TRUE(fs::is_directory(c.data));
        EXPECT_TRUE(fs::is_directory(c.cache));
        EXPECT_EQ(UserPaths::logFile().parent_path(), c.data);
        EXPECT_EQ(UserPaths::preferencesFile().parent_path(), c.data);
    }
}

TEST(UserPaths, AnOverrideRootHoldsBothFolders) {
    ScratchDir dir;
    UserPaths::setOverrideRoot(dir.path());
    EXPECT_EQ(UserPaths::dataDir(), dir / "data");
    EXPECT_EQ(UserPaths::cacheDir(), dir / "cache");
    EXPECT_EQ(UserPaths::analyticsOutboxFile().parent_path(), dir / "data");
    EXPECT_TRUE(fs::is_directory(dir / "cache"));
    UserPaths::setOverrideRoot({});
    EXPECT_NE(UserPaths::dataDir(), dir / "data");
}

}  // namespace
}  // namespace host
