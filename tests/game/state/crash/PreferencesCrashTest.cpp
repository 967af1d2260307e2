// The store killed with SIGKILL at random points while it writes: every write that returned
// is in the file afterwards, the one in flight is either whole or absent, and the file opens
// without a warning.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/platform/LogCapture.h"
#include "host/platform/PreferencesStore.h"
#include "host/platform/ScratchDir.h"

extern char** environ;

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr int kReportFd = 3;  // the child writes the number of each committed purchase here

// Child half: buys tank after tank, paying for each, and reports every purchase once the store
// has returned from both writes. Runs until killed.
TEST(PreferencesCrashChild, Run) {
    const char* file = std::getenv("TB_PREFS_CRASH_FILE");
    if (!file) GTEST_SKIP() << "runs only as a child of PreferencesCrash";
    PreferencesStore store{fs::path(file)};
    ASSERT_TRUE(store.persistent());
    for (int i = store.getInt("bought") + 1;; ++i) {
        store.setInt("player_money", 100000 - i);
        store.setInt("Tank_" + std::to_string(i), 1);
        store.setInt("bought", i);
        if (write(kReportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) std::_Exit(3);
    }
}

// Starts the child writing to file, waits until it has reported `reports` purchases (plus a
// random part of one more), kills it and returns the last purchase it reported.
int writeAndKill(const fs::path& file, int reports, std::mt19937& random) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (pipeFds[0] != kReportFd) posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], kReportFd);
    setenv("TB_PREFS_CRASH_FILE", file.c_str(), 1);
    std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=PreferencesCrashChild.Run";
    std::vector<std::string> args;
    if (const char* emulator = std::getenv("TB_TEST_EMULATOR"); emulator && *emulator) args.push_back(emulator);
    args.push_back(exe);
    args.push_back(filter);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    unsetenv("TB_PREFS_CRASH_FILE");
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    int last = 0;
    if (spawned == 0) {
        for (int seen = 0; seen < reports; ++seen) {
            int n = 0;
            if (read(pipeFds[0], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) break;
            last = n;
        }
        // Somewhere inside the next purchase.
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random));
        while (std::chrono::steady_clock::now() < until) {
        }
        kill(pid, SIGKILL);
        int n = 0;
        while (read(pipeFds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(pipeFds[0]);
    return spawned == 0 ? last : -1;
}

TEST(PreferencesCrash, KilledWritesLoseNothingThatWasCommitted) {
    test::ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    std::mt19937 random(20261224);
    int bought = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int reported = writeAndKill(file, std::uniform_int_distribution<int>(1, 15)(random), random);
        ASSERT_GT(reported, bought);
        LogCapture capture;
        PreferencesStore store(file);
        EXPECT_EQ(capture.count(spdlog::level::warn), 0u);
        ASSERT_TRUE(store.persistent());
        // The purchase in flight may have landed in part: its payment and tank, but never a
        // reported purchase lost.
        const int last = store.getInt("bought");
        EXPECT_TRUE(last == reported || last == reported + 1) << last << " after reporting " << reported;
        for (int i = 1; i <= last; ++i) ASSERT_EQ(store.getInt("Tank_" + std::to_string(i)), 1) << i;
        const int money = store.getInt("player_money");
        EXPECT_TRUE(money == 100000 - last || money == 100000 - last - 1) << money;
        bought = last;
    }
}

}  // namespace
}  // namespace host
