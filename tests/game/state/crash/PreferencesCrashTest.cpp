// The game's purchases and battle credits killed with SIGKILL at random points: every one that
// returned is in the file afterwards, the one in flight is whole or absent (never a tank owned
// and unpaid, nor money paid for nothing), and the file opens without a warning.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/platform/LogCapture.h"
#include "host/platform/Preferences.h"
#include "host/platform/PreferencesStore.h"
#include "host/platform/ScratchDir.h"
#include "state/GameSettings.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kReportFd = 3;  // the child writes the number of each finished purchase here
constexpr int kStartMoney = 1'000'000;
constexpr int kPrice = 10;
constexpr int kCredit = 7;  // after every third purchase, as a battle won with that tank
constexpr int kCreditEvery = 3;
constexpr int kKills = 100;

std::string tankName(int i) { return "Tank_player (" + std::to_string(i) + ")"; }

// The money after n purchases with all their credits, and before the credit of the n-th.
int moneyAfter(int n, bool lastCredited) {
    const int credits = n / kCreditEvery - (lastCredited || n % kCreditEvery != 0 ? 0 : 1);
    return kStartMoney - kPrice * n + kCredit * credits;
}

// Child half: buys tank after tank through the game's settings and credits battles, reporting
// each purchase (with its credit) once it has returned. Runs until killed.
TEST(PreferencesCrashChild, Run) {
    const char* file = std::getenv("TB_PREFS_CRASH_FILE");
    if (!file) GTEST_SKIP() << "runs only as a child of PreferencesCrash";
    host::Preferences::open(fs::path(file));
    ASSERT_TRUE(host::Preferences::instance().persistent());
    Quorvan::GameSettings settings;
    if (!host::Preferences::instance().hasKey("player_money")) settings.money(kStartMoney);
    int i = 1;
    while (settings.CheckIfPurchased(tankName(i), i)) ++i;
    for (;; ++i) {
        if (!settings.buyTank(tankName(i), i, kPrice)) std::_Exit(4);
        if (i % kCreditEvery == 0 && !settings.creditMoney(kCredit)) std::_Exit(5);
        if (write(kReportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) std::_Exit(3);
    }
}

// Starts the child writing to file, waits until it has reported `reports` purchases (plus a
// random part of one more), kills it and returns the last purchase it reported.
int writeAndKill(const fs::path& file, int reports, int withinMicroseconds, std::mt19937& random) {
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
        // Somewhere inside the next purchase or credit.
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::microseconds(std::uniform_int_distribution<int>(0, withinMicroseconds)(random));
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

// How long one purchase with its credit takes here, so the kills spread over all of it.
int purchaseMicroseconds(const fs::path& file) {
    host::Preferences::open(file);
    Quorvan::GameSettings settings;
    settings.money(kStartMoney);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= kCreditEvery; ++i) {
        settings.buyTank("Probe", i, 0);
        if (i % kCreditEvery == 0) settings.creditMoney(0);
    }
    host::Preferences::reset();
    const auto spent = std::chrono::steady_clock::now() - start;
    return static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(spent).count() / kCreditEvery);
}

TEST(PreferencesCrash, AKilledPurchaseOrCreditIsWholeOrAbsent) {
    host::test::ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    const int within = 2 * purchaseMicroseconds(dir / "probe.sqlite");
    std::mt19937 random(20261224);
    int bought = 0;
    int halfStates = 0;
    int missedCredits = 0;
    int landedInFlight = 0;  // purchases killed before they were reported that landed whole
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int reported = writeAndKill(file, std::uniform_int_distribution<int>(1, 4)(random), within, random);
        ASSERT_GT(reported, bought);
        host::LogCapture capture;
        host::PreferencesStore store(file);
        EXPECT_EQ(capture.count(spdlog::level::warn), 0u);
        ASSERT_TRUE(store.persistent());
        int last = 0;
        while (store.getInt(Quorvan::GameSettings::purchaseKey(tankName(last + 1), last + 1)) == 1) ++last;
        EXPECT_TRUE(last == reported || last == reported + 1) << last << " after reporting " << reported;
        landedInFlight += last - reported;
        // A restarted child goes on with the next tank, so a credit killed in flight stays missed.
        const int money = store.getInt("player_money") + kCredit * missedCredits;
        if (money == moneyAfter(last, false) && last % kCreditEvery == 0)
            ++missedCredits;
        else if (money != moneyAfter(last, true))
            ++halfStates;
        bought = last;
    }
    EXPECT_EQ(halfStates, 0) << "of " << kKills << " kills";
    std::printf("%d kills: %d half states, %d purchases in flight landed whole, %d credits in flight absent\n", kKills,
                halfStates, landedInFlight, missedCredits);
}

}  // namespace
