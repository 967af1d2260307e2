/*
 * Checks a key-value store kept in SQLite, often by closing one store and reading the file through
 * another. In between, a test may edit the file with plain SQL, damage it, or reopen it while
 * FaultInjectingVfs plays a failing machine. Two outcomes are kept apart: a damaged file is
 * renamed and replaced by a fresh one, while a sound but unwritable file stays put and the run
 * continues in memory. LogCapture shows that such trouble is reported once. The closing tests
 * start this same binary again to prove that values cross processes.
 */
#include <spawn.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FaultInjectingVfs.h"
#include "ScratchDir.h"
#include "host/platform/LogCapture.h"
#include "host/platform/Preferences.h"
#include "host/platform/PreferencesStore.h"

extern char** environ;

namespace host {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

// Runs one SQL statement on the file directly, as another program editing it would.
void execSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocates the message, so it goes back through sqlite3_free, which accepts null when
    // there was no error.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Counts rows over a connection of its own, so it sees what is in the file and not what a store
// holds in memory. The result stays -1 if the table cannot be queried, which no expected count
// matches.
int rowCount(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    int count = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        count = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return count;
}

// Finds the copies a store has renamed out of the way, by the prefix "prefs.sqlite.damaged-" in
// the same folder. Names containing "-wal" are left out, so a write-ahead log moved along with its
// database does not count as a second copy.
std::vector<fs::path> setAsideFiles(const fs::path& file) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match just at the start, which makes this a
        // prefix test.
        if (name.rfind(file.filename().string() + ".damaged-", 0) == 0 && name.find("-wal") == std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}

TEST(PreferencesStore, TypedValuesRoundTripThroughTheFile) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    // At 70000 characters the value is far larger than a default SQLite page and has to span
    // several.
    const std::string longText(70000, 'x');
    {
        PreferencesStore store(file);
        ASSERT_TRUE(store.persistent());
        store.setInt("player_money", 1500);
        store.setInt("min", INT_MIN);
        store.setInt("max", INT_MAX);
        store.setFloat("sensitivity", 0.1f);
        store.setFloat("tiny", FLT_TRUE_MIN);
        store.setFloat("huge", FLT_MAX);
        store.setFloat("negative", -2.5f);
        store.setString("player_nickname", "User10007");
        store.setString("empty", "");
        store.setString("digits", "00123");  // must stay text, not become a number
        store.setString("long", longText);
        store.setString("unicode", "Танк №5 🚀");
    }
    PreferencesStore store(file);
    EXPECT_EQ(store.getInt("player_money"), 1500);
    EXPECT_EQ(store.getInt("min"), INT_MIN);
    EXPECT_EQ(store.getInt("max"), INT_MAX);
    // Exact comparison is right here: a float widened to SQLite's 8-byte real and narrowed again
    // keeps its value, even for FLT_TRUE_MIN.
    EXPECT_EQ(store.getFloat("sensitivity"), 0.1f);
    EXPECT_EQ(store.getFloat("tiny"), FLT_TRUE_MIN);
    EXPECT_EQ(store.getFloat("huge"), FLT_MAX);
    EXPECT_EQ(store.getFloat("negative"), -2.5f);
    EXPECT_EQ(store.getString("player_nickname"), "User10007");
    EXPECT_TRUE(store.hasKey("empty"));
    // The non-empty default tells a stored empty string from a missing key.
    EXPECT_EQ(store.getString("empty", "default"), "");
    EXPECT_EQ(store.getString("digits"), "00123");
    EXPECT_EQ(store.getString("long"), longText);
    EXPECT_EQ(store.getString("unicode"), "Танк №5 🚀");
}

TEST(PreferencesStore, AKeyHoldsOneTypeAndOtherTypesReadTheDefault) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    {
        PreferencesStore store(file);
        EXPECT_FALSE(store.hasKey("k"));
        EXPECT_EQ(store.getInt("k", 7), 7);
        store.setInt("k", 3);
        // The stored 3 is not converted to 3.0; a read of another type acts as if the key were
        // absent.
        EXPECT_EQ(store.getFloat("k", 2.5f), 2.5f);
        EXPECT_EQ(store.getString("k", "d"), "d");
        store.setFloat("k", 1.5f);  // the latest write decides the type
        EXPECT_EQ(store.getInt("k", -1), -1);
        EXPECT_EQ(store.getFloat("k"), 1.5f);
        store.setString("gone", "soon");
        store.deleteKey("gone");
        // Deleting an absent key must be harmless.
        store.deleteKey("never-there");
    }
    PreferencesStore store(file);
    EXPECT_EQ(store.getInt("k", -1), -1);
    EXPECT_EQ(store.getFloat("k"), 1.5f);
    EXPECT_FALSE(store.hasKey("gone"));
    // One row is left: the float replaced the int under "k" instead of adding a second row, and
    // "gone" is deleted.
    EXPECT_EQ(rowCount(file), 1);
}

TEST(PreferencesStore, RowsThatDoNotHoldTheirKindReadTheDefault) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    { PreferencesStore(file).setInt("ok", 5); }
    execSql(file,
            "INSERT INTO prefs VALUES ('text_as_int', 'int', 'abc'), ('too_big', 'int', 4294967296),"
            " ('null_float', 'float', NULL), ('blob_string', 'string', x'00ff'), ('odd_kind', 'bool', 1),"
            " ('int_as_float', 'float', 3)");
    LogCapture capture;
    PreferencesStore store(file);
    // Odd rows are no reason to treat the whole file as damaged, so opening stays silent.
    EXPECT_EQ(capture.count(spdlog::level::warn), 0u);
    EXPECT_EQ(store.getInt("ok"), 5);
    EXPECT_EQ(store.getInt("text_as_int", -1), -1);
    // 4294967296 is 2^32, one step past 32 bits; plain truncation would give 0, so -1 proves a
    // range check.
    EXPECT_EQ(store.getInt("too_big", -1), -1);
    EXPECT_EQ(store.getFloat("null_float", 9.0f), 9.0f);
    EXPECT_EQ(store.getString("blob_string", "d"), "d");
    EXPECT_EQ(store.getInt("odd_kind", -1), -1);
    // A whole number under the float kind is still a usable number, unlike the text, null and blob
    // rows.
    EXPECT_EQ(store.getFloat("int_as_float"), 3.0f);
}

// Keys and values go to SQLite as bound parameters: none of these may change the statement.
TEST(PreferencesStore, KeysAndValuesWithQuotesAndSqlAreStoredLiterally) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    // The explicit length of 10 keeps the zero byte and what follows it; a plain literal would
    // stop at "nul".
    const std::vector<std::string> keys = {
        "it's",        "\"double\"", "'; DROP TABLE prefs; --",      "x'); DELETE FROM prefs; --", "?1", "%", "_",
        "line\nbreak", "",           std::string("nul\0inside", 10), "Tank_player (5)_4",
    };
    {
        PreferencesStore store(file);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            store.setString(keys[i], keys[i]);
            // The suffix gives each of the 11 keys an int partner, so 22 rows are expected, and
            // any key that ran as SQL or collided with another would change that count.
            store.setInt(keys[i] + "#n", static_cast<int>(i));
        }
    }
    EXPECT_EQ(rowCount(file), static_cast<int>(2 * keys.size()));
    PreferencesStore store(file);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(store.getString(keys[i], "missing"), keys[i]);
        EXPECT_EQ(store.getInt(keys[i] + "#n", -1), static_cast<int>(i));
    }
    // The key with the embedded zero byte must not have been cut short to "nul".
    EXPECT_FALSE(store.hasKey("nul"));
}

// One way to spoil a database file. The name becomes part of the test's name and make runs before
// any store under test opens the file.
struct Damage {
    const char* name;
    void (*make)(const fs::path& file);
};

// Not a database at all: the file lacks the header SQLite looks for at its start.
void garbage(const fs::path& file) { test::writeFile(file, std::string(4096, '\x5a') + "not a database"); }

// A sound database whose prefs table has other columns, so SQLite opens it without complaint and
// the store has to notice the mismatch itself.
void wrongSchema(const fs::path& file) { execSql(file, "CREATE TABLE prefs (name TEXT, amount REAL)"); }

// A database that starts well and ends too early. The header and schema come from a real store,
// then 400 rows with 200-character values add about 80000 bytes, so cutting the file in half loses
// pages that its own structure still refers to.
void truncated(const fs::path& file) {
    { PreferencesStore store(file); }
    // One transaction around the inserts avoids 400 separate commits.
    std::string rows = "BEGIN;";
    for (int i = 0; i < 400; ++i)
        rows += "INSERT INTO prefs VALUES ('key" + std::to_string(i) + "', 'string', '" + std::string(200, 'v') + "');";
    execSql(file, rows + "COMMIT;");
    fs::resize_file(file, fs::file_size(file) / 2);
}

class PreferencesDamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(PreferencesDamagedFile, IsSetAsideWithOneWarningAndTheStoreStartsAfresh) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    GetParam().make(file);
    {
        LogCapture capture;
        PreferencesStore store(file);
        const auto warnings = capture.texts(spdlog::level::warn);
        // ASSERT, not EXPECT, because the next check indexes the first warning.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("set aside"), std::string::npos) << warnings[0];
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.getInt("player_money", 1500), 1500);
        // "key1" existed in the truncated file; rows are not salvaged into the fresh one.
        EXPECT_FALSE(store.hasKey("key1"));
        store.setInt("player_money", 900);
    }
    ASSERT_EQ(setAsideFiles(file).size(), 1u);
    LogCapture capture;
    // The second opening proves that the replacement is itself a sound file: no warning, and the
    // 900 written after the damage is there.
    PreferencesStore reopened(file);
    EXPECT_EQ(capture.count(spdlog::level::warn), 0u);
    EXPECT_EQ(reopened.getInt("player_money"), 900);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferencesDamagedFile,
                         ::testing::Values(Damage{"Garbage", garbage}, Damage{"WrongSchema", wrongSchema},
                                           Damage{"Truncated", truncated}),
                         [](const auto& info) { return std::string(info.param.name); });

// A sound file the machine will not let us write (or read): it stays where it is, byte for
// byte, the run reads what it can, says once that changes are not saved, and once the machine
// is well again the next run finds every value.
struct Unwritable {
    // Used for the test name, so it must be unique and made of letters, digits or underscores.
    const char* name;
    bool rollbackJournal;  // the file was left in rollback-journal mode by another program
    test::Fault fault;
    bool valuesRead;  // false: nothing could be read, the run uses defaults
};

class PreferencesUnwritableFile : public ::testing::TestWithParam<Unwritable> {};

TEST_P(PreferencesUnwritableFile, IsKeptAndReadAndNothingIsWrittenOverIt) {
    const Unwritable& c = GetParam();
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    {
        PreferencesStore store(file);
        store.setInt("player_money", 777);
        store.setInt("Tank_3", 1);
    }
    // The store's own files use a write-ahead log; this switches the file to the other journal
    // mode, which takes a different path through the faulty layer.
    if (c.rollbackJournal) execSql(file, "PRAGMA journal_mode=DELETE");
    const std::string before = test::readFile(file);
    {
        // Declared before the store so that it is destroyed after it: the store's connection goes
        // through this layer until it closes.
        test::FaultInjectingVfs machine(c.fault);
        LogCapture capture;
        PreferencesStore store(file);
        const auto warnings = capture.texts(spdlog::level::warn);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("changes will not be saved"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("left as it is"), std::string::npos) << warnings[0];
        EXPECT_FALSE(store.persistent());
        // The default of 500 differs from the stored 777, so the result shows whether the file was
        // read.
        EXPECT_EQ(store.getInt("player_money", 500), c.valuesRead ? 777 : 500);
        EXPECT_EQ(store.getInt("Tank_3"), c.valuesRead ? 1 : 0);
        store.setInt("player_money", 1);  // memory only, and no second warning
        EXPECT_EQ(store.getInt("player_money"), 1);
        EXPECT_EQ(capture.count(spdlog::level::warn), 1u);
    }
    // A machine that refuses writes is no proof of damage, so no copy may be set aside.
    EXPECT_TRUE(setAsideFiles(file).empty());
    EXPECT_EQ(test::readFile(file), before);
    LogCapture capture;
    PreferencesStore healthy(file);
    EXPECT_EQ(capture.count(spdlog::level::warn), 0u);
    EXPECT_TRUE(healthy.persistent());
    // The 1 written during the fault lived in memory and ended with that store; the file still
    // says 777.
    EXPECT_EQ(healthy.getInt("player_money"), 777);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferencesUnwritableFile,
                         ::testing::Values(Unwritable{"FullDisk", false, test::Fault::FullDisk, true},
                                           Unwritable{"FullDiskRollbackJournal", true, test::Fault::FullDisk, true},
                                           Unwritable{"ReadOnlyFile", false, test::Fault::ReadOnlyFile, true},
                                           Unwritable{"ReadOnlyFileRollbackJournal", true, test::Fault::ReadOnlyFile,
                                                      true},
                                           Unwritable{"ReadOnlyFolder", false, test::Fault::ReadOnlyFolder, true},
                                           Unwritable{"ReadError", false, test::Fault::IoError, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same on a real disk that is full: a tiny tmpfs filled to the last byte (needs the right
// to mount, as root in CI has; skipped elsewhere, where the table above still covers it).
TEST(PreferencesFullDisk, ARealFullDiskKeepsTheFileAndItsMoney) {
    ScratchDir dir;
    const fs::path disk = dir / "disk";
    fs::create_directories(disk);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
    // Unmounts on every way out of the test, failed assertions included. It is declared after the
    // scratch folder and so runs before that folder is removed; the lazy detach works even if
    // something still holds the mount busy.
    struct Unmount {
        const fs::path& at;
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    const fs::path file = disk / "prefs.sqlite";
    { PreferencesStore(file).setInt("player_money", 777); }
    {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Flushing after each block matters: a buffered write can report success before the disk
        // refuses it. The loop ends at the first failure, when no further block fits.
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    {
        LogCapture capture;
        PreferencesStore store(file);
        EXPECT_EQ(capture.count(spdlog::level::warn), 1u);
        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(store.getInt("player_money", 500), 777);
    }
    EXPECT_TRUE(setAsideFiles(file).empty());
    // Removing the filler makes room again, the equivalent of a user freeing disk space between
    // runs.
    fs::remove(disk / "filler");
    PreferencesStore healthy(file);
    EXPECT_TRUE(healthy.persistent());
    EXPECT_EQ(healthy.getInt("player_money", 500), 777);
}

TEST(PreferencesStore, APathThatIsAFolderIsLeftAloneAndTheRunUsesMemory) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    // The inner folder makes the path a non-empty directory, so a store that deleted or renamed it
    // would be caught below.
    fs::create_directories(file / "inside");
    LogCapture capture;
    PreferencesStore store(file);
    EXPECT_EQ(capture.count(spdlog::level::warn), 1u);
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_TRUE(setAsideFiles(file).empty());
}

TEST(PreferencesStore, SetAsideKeepsTheDamagedBytesAndNeverOverwritesAnEarlierCopy) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    garbage(file);
    { PreferencesStore store(file); }
    garbage(file);
    { PreferencesStore store(file); }  // same second: needs a distinct name
    const auto aside = setAsideFiles(file);
    ASSERT_EQ(aside.size(), 2u);
    // Both copies hold the original garbage byte for byte, so the second rename did not replace
    // the first.
    for (const auto& p : aside) EXPECT_EQ(test::readFile(p), std::string(4096, '\x5a') + "not a database");
}

TEST(PreferencesStore, WithNoUsableLocationValuesLiveInMemoryForTheRun) {
    ScratchDir dir;
    LogCapture capture;
    // Nothing can be created beneath blocker(), so the store has no place for its file from the
    // start.
    PreferencesStore store(dir.blocker() / "prefs.sqlite");
    EXPECT_EQ(capture.count(spdlog::level::warn), 1u);
    EXPECT_FALSE(store.persistent());
    store.setInt("player_money", 42);
    store.setString("player_nickname", "Pat");
    EXPECT_EQ(store.getInt("player_money"), 42);
    EXPECT_EQ(store.getString("player_nickname"), "Pat");
    // Writes to a memory store succeed quietly; the one warning came from opening.
    EXPECT_EQ(capture.count(spdlog::level::warn), 1u);
}

TEST(PreferencesStore, AFailingWriteWarnsOnceAndKeepsTheValueInMemory) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    PreferencesStore store(file);
    store.setInt("a", 1);
    // Another program drops the table under the open store.
    execSql(file, "DROP TABLE prefs");
    // Capturing starts once the table is gone, so the count covers just the two failing writes
    // that follow.
    LogCapture capture;
    store.setInt("a", 2);
    store.setInt("b", 3);
    EXPECT_EQ(capture.count(spdlog::level::warn), 1u);
    // Reads must show the newer 2 although the file never took it.
    EXPECT_EQ(store.getInt("a"), 2);
    EXPECT_EQ(store.getInt("b"), 3);
}

// Follows the process-wide store through its life: memory at first, a file after open(), memory
// again after reset(). The resets at both ends keep values from leaking between tests that share
// the process.
TEST(Preferences, IsAMemoryStoreUntilAFileIsOpened) {
    ScratchDir dir;
    Preferences::reset();
    EXPECT_FALSE(Preferences::instance().persistent());
    Preferences::instance().setInt("difficulty", 2);
    EXPECT_EQ(Preferences::instance().getInt("difficulty", 1), 2);

    Preferences::open(dir / "prefs.sqlite").setInt("difficulty", 3);
    EXPECT_TRUE(Preferences::instance().persistent());
    Preferences::open(dir / "prefs.sqlite");  // reopening the same file keeps what was written
    EXPECT_EQ(Preferences::instance().getInt("difficulty", 1), 3);

    Preferences::reset();
    // Reset leaves an empty memory store, so the default 1 comes back and not the 3 that is still
    // in the file.
    EXPECT_EQ(Preferences::instance().getInt("difficulty", 1), 1);
}

// Child half of the two-process test below: skipped unless that test started this process.
TEST(PreferencesChildProcess, Run) {
    const char* file = std::getenv("TB_PREFS_CHILD_FILE");
    const char* mode = std::getenv("TB_PREFS_CHILD_MODE");
    if (!file || !mode) GTEST_SKIP() << "runs only as a child of ValuesPersistAcrossProcesses";
    // Braces are needed: with parentheses this line would declare a function taking a parameter
    // named file.
    PreferencesStore store{fs::path(file)};
    ASSERT_TRUE(store.persistent());
    if (std::string(mode) == "write") {
        store.setInt("player_money", 2750);
        store.setFloat("sensitivity", 7.25f);
        store.setString("player_nickname", "User12345");
        // Leave without closing anything: each write must already be committed.
        std::_Exit(0);
    }
    // The money and nickname are the values the parent wrote between the two child runs; the
    // sensitivity is still the first child's. A mismatch makes the child exit with a nonzero code.
    EXPECT_EQ(store.getInt("player_money"), 3000);
    EXPECT_EQ(store.getFloat("sensitivity"), 7.25f);
    EXPECT_EQ(store.getString("player_nickname"), "Renamed");
}

// Runs this test binary again with just the child test selected, waits for it and returns its exit
// code. A failed start or a death by signal gives -1, so neither can pass for the success code 0.
int runChild(const char* mode, const fs::path& file) {
    // The child gets its orders through the environment it inherits, so both variables must be set
    // before the spawn. They are removed right after it, or the child test would also run its body
    // in this process.
    setenv("TB_PREFS_CHILD_FILE", file.c_str(), 1);
    setenv("TB_PREFS_CHILD_MODE", mode, 1);
    // The link is resolved here because /proc/self in the child would refer to the child.
    std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=PreferencesChildProcess.Run";
    // A cross build runs its tests under an emulator, which starts the child too.
    const char* emulator = std::getenv("TB_TEST_EMULATOR");
    // Copied into a string because argv wants writable characters; exe and filter are strings for
    // the same reason, and all three must outlive the spawn call.
    std::string emulatorPath = emulator ? emulator : "";
    std::vector<char*> argv;
    if (!emulatorPath.empty()) argv.push_back(emulatorPath.data());
    argv.push_back(exe.data());
    argv.push_back(filter.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0], whether emulator or binary, must be a path
    // that can be run as it stands.
    const int spawned = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    unsetenv("TB_PREFS_CHILD_FILE");
    unsetenv("TB_PREFS_CHILD_MODE");
    if (spawned != 0) return -1;
    int status = 0;
    // Waiting makes the child's writes complete before the caller opens the file, and also reaps
    // the process.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PreferencesStore, ValuesPersistAcrossProcesses) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    // The child writes 2750, 7.25 and "User12345" and then exits abruptly. ASSERT stops here if
    // that failed, since the later checks depend on it.
    ASSERT_EQ(runChild("write", file), 0);
    {
        PreferencesStore store(file);
        EXPECT_EQ(store.getInt("player_money"), 2750);
        EXPECT_EQ(store.getFloat("sensitivity"), 7.25f);
        EXPECT_EQ(store.getString("player_nickname"), "User12345");
        store.setInt("player_money", 3000);
        store.setString("player_nickname", "Renamed");
    }
    // By now the parent's store has closed, so the second child reads the changes from the file.
    EXPECT_EQ(runChild("read", file), 0);
}

}  // namespace
}  // namespace host
