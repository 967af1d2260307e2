/*
 * Exercises PreferencesStore against real SQLite files: typed round trips, rows of the wrong kind,
 * damaged files, transactions, machines that refuse to write, and a second process. A typical case
 * writes through one store, lets it close at the end of a block, then opens another on the same
 * path, so that the values checked come from the file and not from memory. The helpers at the top
 * open their own SQLite connections, to change the file behind the store's back or to see what is
 * really committed. Two parameterized suites run tables of damages and of faults through one test
 * body each. LogCapture counts warnings throughout, because how often the store complains is part
 * of what is tested.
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
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "FaultInjectingVfs.h"
#include "ScratchDir.h"
#include "host/platform/LogCapture.h"
#include "host/platform/Preferences.h"
#include "host/platform/PreferencesStore.h"

// Has to be declared at global scope: inside namespace host it would name a different variable.
// runChild() hands it to posix_spawn.
extern char** environ;

namespace host {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

// Runs one SQL statement on the file directly, as another program editing it would.
void execSql(const fs::path& file, const std::string& sql) {
    // sqlite3_open creates a missing file, which the WrongSchema case relies on. A failed ASSERT
    // returns from this helper only; the calling test carries on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // SQLite leaves error null on success, so it is checked before printing; sqlite3_free accepts
    // null.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The first column of the first row of a query on the file, as text.
std::string sqlText(const fs::path& file, const std::string& sql) {
    // A separate read-only connection sees only committed data, so this tells what is in the file
    // apart from what a store holds in memory.
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string text = "<none>";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW &&
        sqlite3_column_text(stmt, 0))
        text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // The statement has to go first: sqlite3_close refuses to close a connection that still has an
    // unfinalized one.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return text;
}

// Counts the rows of prefs, or returns -1 when the query fails, so that a missing table is not
// mistaken for an empty one.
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

// Lists the siblings named after the file plus ".damaged-" and some suffix. Names containing
// "-wal" are skipped, so a damaged database set aside together with its write-ahead log counts
// once.
std::vector<fs::path> setAsideFiles(const fs::path& file) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 can match only at the start, which makes it a starts-with test.
        if (name.rfind(file.filename().string() + ".damaged-", 0) == 0 && name.find("-wal") == std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}

TEST(PreferencesStore, TypedValuesRoundTripThroughTheFile) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    // At 70000 bytes the value is far larger than a 4096-byte database page, so it has to be
    // stored across many of them.
    const std::string longText(70000, 'x');
    {
        PreferencesStore store(file);
        ASSERT_TRUE(store.persistent());
        store.setInt("player_money", 1500);
        store.setInt("min", INT_MIN);
        store.setInt("max", INT_MAX);
        // The floats are compared exactly after reopening. SQLite keeps a REAL as a double, which
        // holds every finite float without loss, down to the denormal FLT_TRUE_MIN.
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
    EXPECT_EQ(store.getFloat("sensitivity"), 0.1f);
    EXPECT_EQ(store.getFloat("tiny"), FLT_TRUE_MIN);
    EXPECT_EQ(store.getFloat("huge"), FLT_MAX);
    EXPECT_EQ(store.getFloat("negative"), -2.5f);
    EXPECT_EQ(store.getString("player_nickname"), "User10007");
    EXPECT_TRUE(store.hasKey("empty"));
    // The non-empty default shows that a stored empty string is returned as a value and not taken
    // for a missing key.
    EXPECT_EQ(store.getString("empty", "default"), "");
    EXPECT_EQ(store.getString("digits"), "00123");
    EXPECT_EQ(store.getString("long"), longText);
    EXPECT_EQ(store.getString("unicode"), "Танк №5 🚀");
}

// An int 3 reads as 3.0f and as "3", but a float 1.5 has no int equal to it, so getInt gives the
// caller's default. A float is not offered as text either. The same answers must come back after
// reopening.
TEST(PreferencesStore, AnotherTypeIsReadOnlyWhenNothingIsLost) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    {
        PreferencesStore store(file);
        EXPECT_FALSE(store.hasKey("k"));
        EXPECT_EQ(store.getInt("k", 7), 7);
        store.setInt("k", 3);
        EXPECT_EQ(store.getFloat("k", 2.5f), 3.0f);
        EXPECT_EQ(store.getString("k", "d"), "3");
        store.setFloat("k", 1.5f);  // the latest write decides the type
        EXPECT_EQ(store.getInt("k", -1), -1);
        EXPECT_EQ(store.getString("k", "d"), "d");
        store.setString("gone", "soon");
        store.deleteKey("gone");
        // Deleting a key that was never stored must do no harm; the row count at the end would
        // show a stray row.
        store.deleteKey("never-there");
    }
    PreferencesStore store(file);
    EXPECT_EQ(store.getInt("k", -1), -1);
    EXPECT_EQ(store.getFloat("k"), 1.5f);
    EXPECT_FALSE(store.hasKey("gone"));
    // One row is left: the int and the float written to "k" share it, and "gone" was deleted.
    EXPECT_EQ(rowCount(file), 1);
}

// What another program (or an older build) may leave in a row: converted when nothing is lost,
// otherwise kept in the file as it is with one warning, and never replaced by the default.
struct StoredRow {
    const char* key;
    // Goes into the kind column, the type the value claims to be. It need not agree with how
    // SQLite stores the value, and "bool" is a kind the store cannot read.
    const char* kind;
    const char* sql;                        // the value as an SQL literal
    std::optional<PreferencesValue> reads;  // none: unreadable
};

TEST(PreferencesStore, RowsOfTheWrongKindAreConvertedWhenLosslessAndOtherwiseKept) {
    // The cases sit on the edge of lossless: 12345.0 is a whole number and converts, 12345.5 does
    // not; 2147483648 is one more than INT_MAX; '12345 coins' is refused although it begins with a
    // number; a blob is refused even where its bytes are digits, as x'3132' is the text 12.
    const std::vector<StoredRow> rows = {
        {"text_int", "int", "'12345'", 12345},
        {"real_int", "int", "12345.0", 12345},
        {"text_real_int", "int", "'12345.0'", 12345},
        {"negative_text", "int", "'-7'", -7},
        {"null_int", "int", "NULL", std::nullopt},
        {"two_pow_31", "int", "2147483648", std::nullopt},
        {"fraction", "int", "12345.5", std::nullopt},
        {"word", "int", "'12345 coins'", std::nullopt},
        {"blob_int", "int", "x'3132'", std::nullopt},
        {"int_float", "float", "3", 3.0f},
        {"text_float", "float", "'2.5'", 2.5f},
        {"null_float", "float", "NULL", std::nullopt},
        {"int_string", "string", "42", std::string("42")},
        {"blob_string", "string", "x'00ff'", std::nullopt},
        {"odd_kind", "bool", "1", std::nullopt},
    };
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    {
        PreferencesStore store(file);
        store.setInt("ok", 5);
        store.setFloat("nan", std::nanf(""));  // SQLite keeps it as NULL
    }
    std::string insert = "INSERT INTO prefs VALUES ";
    // Comparing addresses finds the first row, the one that takes no comma before it. The value
    // goes in without quotes of its own, so the literal in the table decides its storage class.
    for (const auto& r : rows)
        insert += fmt::format("{}('{}', '{}', {})", &r == rows.data() ? "" : ",", r.key, r.kind, r.sql);
    execSql(file, insert);
    // Every row but the two this test writes, as SQLite holds it.
    const auto untouched = [&] {
        // quote() writes each value as an SQL literal, so 42 and '42' differ, a blob shows as hex
        // and a NULL becomes the word NULL instead of wiping out the whole concatenation. Ordering
        // by key makes two results comparable.
        return sqlText(file,
                       "SELECT group_concat(key || ' ' || kind || ' ' || quote(value), '; ') FROM "
                       "(SELECT * FROM prefs WHERE key NOT IN ('ok', 'other') ORDER BY key)");
    };
    const std::string before = untouched();
    {
        LogCapture capture;
        PreferencesStore store(file);
        const auto warnings = capture.texts(spdlog::level::warn);
        // Nine rows are unreadable, eight from the table and "nan", yet they share a single
        // warning that names each with its stored value.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("\"two_pow_31\" (integer 2147483648, not an int)"), std::string::npos)
            << warnings[0];
        EXPECT_NE(warnings[0].find("\"nan\" (NULL, not a float)"), std::string::npos) << warnings[0];
        EXPECT_EQ(store.getInt("ok"), 5);
        for (const auto& r : rows) {
            SCOPED_TRACE(r.key);
            EXPECT_TRUE(store.hasKey(r.key));
            // An unreadable key still exists for hasKey(), while the getters answer with the
            // caller's default.
            EXPECT_EQ(store.unreadable(r.key), !r.reads);
            if (!r.reads) {
                EXPECT_EQ(store.getInt(r.key, -99), -99);
                EXPECT_EQ(store.getString(r.key, "d"), "d");
            } else if (const int* i = std::get_if<int>(&*r.reads)) {
                EXPECT_EQ(store.getInt(r.key, -99), *i);
            } else if (const float* f = std::get_if<float>(&*r.reads)) {
                EXPECT_EQ(store.getFloat(r.key, -99), *f);
            } else {
                EXPECT_EQ(store.getString(r.key, "d"), std::get<std::string>(*r.reads));
            }
        }
        // A plain write and a transaction, both on other keys, must leave the unreadable rows
        // alone; the comparison after the block checks this in the file.
        store.setInt("other", 1);
        PreferencesStore::Transaction both(store);
        both.setInt("ok", 6);
        both.commit();
    }
    EXPECT_EQ(untouched(), before);
    EXPECT_NE(before.find("two_pow_31 int 2147483648"), std::string::npos) << before;
    EXPECT_NE(before.find("blob_string string X'00FF'"), std::string::npos) << before;
    // Writing the key itself is the player's choice, not a default: it replaces the row.
    PreferencesStore store(file);
    store.setInt("two_pow_31", 1);
    EXPECT_FALSE(store.unreadable("two_pow_31"));
    // A second store opened while the first is still alive reads the new value from the file.
    EXPECT_EQ(PreferencesStore(file).getInt("two_pow_31"), 1);
}

// Keys and values go to SQLite as bound parameters: none of these may change the statement.
TEST(PreferencesStore, KeysAndValuesWithQuotesAndSqlAreStoredLiterally) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    // These include an SQL parameter name, the LIKE wildcards, an empty key and one with a NUL
    // inside. That last one needs its length spelled out, 3 + 1 + 6 = 10, or the string would end
    // at the NUL.
    const std::vector<std::string> keys = {
        "it's",        "\"double\"", "'; DROP TABLE prefs; --",      "x'); DELETE FROM prefs; --", "?1", "%", "_",
        "line\nbreak", "",           std::string("nul\0inside", 10), "Tank_player (5)_4",
    };
    {
        PreferencesStore store(file);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            store.setString(keys[i], keys[i]);
            // The suffix gives every entry a second key with an int value, so key i has to come
            // back with number i and not that of a neighbour.
            store.setInt(keys[i] + "#n", static_cast<int>(i));
        }
    }
    // 11 keys with two rows each make 22: none were merged, lost or dropped by the SQL inside
    // them.
    EXPECT_EQ(rowCount(file), static_cast<int>(2 * keys.size()));
    PreferencesStore store(file);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(store.getString(keys[i], "missing"), keys[i]);
        EXPECT_EQ(store.getInt(keys[i] + "#n", -1), static_cast<int>(i));
    }
    // Would be true if the key with the NUL had been cut off there.
    EXPECT_FALSE(store.hasKey("nul"));
}

// Replaces the file with bytes that do not start with an SQLite header. The test of set-aside
// copies compares against the same literal, so change both together.
void garbage(const fs::path& file) { test::writeFile(file, std::string(4096, '\x5a') + "not a database"); }

// The player's state: a purchase (money, nickname and a tank in one transaction, which also
// writes the backup) and money earned after it (newer than the backup), beside 400 rows of
// filler written before or after them.
enum class Filler { Before, After };
// Two different amounts show where the money came from after a recovery: 5000 exists only in the
// main file, 4321 is what the backup holds.
constexpr int kBackupMoney = 4321;
constexpr int kLatestMoney = 5000;

// 400 values of 200 characters are 80000 bytes, about 20 pages of 4096, enough for damage to hit
// filler alone. The table must already exist. One transaction saves a commit for each row.
void fill(const fs::path& file) {
    std::string rows = "BEGIN;";
    for (int i = 0; i < 400; ++i)
        rows += "INSERT INTO prefs VALUES ('key" + std::to_string(i) + "', 'string', '" + std::string(200, 'v') + "');";
    execSql(file, rows + "COMMIT;");
}

void savedGame(const fs::path& file, Filler filler) {
    { PreferencesStore create(file); }
    // Filler written first pushes the player's rows towards the end of the file, where truncation
    // takes them. Filler written last leaves them near the front, where they survive.
    if (filler == Filler::Before) fill(file);
    {
        PreferencesStore store(file);
        PreferencesStore::Transaction purchase(store);
        purchase.setInt("player_money", kBackupMoney);
        purchase.setString("player_nickname", "Ace");
        purchase.setInt("Tank_7", 1);
        ASSERT_TRUE(purchase.commit());
        // Written outside the transaction, so the backup keeps 4321 while the file moves on to
        // 5000.
        store.setInt("player_money", kLatestMoney);
    }
    if (filler == Filler::After) fill(file);
}

// Four pages in the middle of the filler, as a failing flash block leaves them.
void zeroPages(const fs::path& file, int first, int count) {
    // Pages count from 1 and are taken to be 4096 bytes. For first 12 and count 4 this blanks
    // bytes 45056 to 61439; for first 1 and count 1 it wipes the page with the database header.
    std::string bytes = test::readFile(file);
    ASSERT_GE(bytes.size(), static_cast<std::size_t>((first + count) * 4096));
    std::fill_n(bytes.begin() + (first - 1) * 4096, count * 4096, '\0');
    test::writeFile(file, bytes);
}

// Multiplying before dividing matters in integers: 6 / 10 on its own would be 0.
void truncateTo60Percent(const fs::path& file) { fs::resize_file(file, fs::file_size(file) * 6 / 10); }

struct Damage {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    Filler filler;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*damage)(const fs::path& file);
    bool backup;  // the backup is still beside the file
    PreferencesStore::Recovery recovery;
    int money;  // what comes back (1500: nothing did)
};

using Recovery = PreferencesStore::Recovery;
// While the player's rows can still be read, the newer 5000 wins even with a backup present. The
// backup's 4321 is expected only when those rows are cut off or the file cannot be read at all,
// and the defaults only when there is no backup either.
const Damage kDamages[] = {
    {"ZeroedFillerPages", Filler::After, [](const fs::path& f) { zeroPages(f, 12, 4); }, false,
     Recovery::SalvagedInPart, kLatestMoney},
    {"ZeroedFillerPagesWithBackup", Filler::After, [](const fs::path& f) { zeroPages(f, 12, 4); }, true,
     Recovery::SalvagedInPart, kLatestMoney},
    {"Truncated", Filler::After, truncateTo60Percent, false, Recovery::SalvagedInPart, kLatestMoney},
    {"TruncatedThroughThePlayersRows", Filler::Before, truncateTo60Percent, true, Recovery::WithBackup, kBackupMoney},
    {"ZeroedHeader", Filler::After, [](const fs::path& f) { zeroPages(f, 1, 1); }, true, Recovery::FromBackup,
     kBackupMoney},
    {"Garbage", Filler::After, garbage, true, Recovery::FromBackup, kBackupMoney},
    {"GarbageWithoutBackup", Filler::After, garbage, false, Recovery::Lost, 1500},
    {"WrongSchema", Filler::After,
     [](const fs::path& f) {
         // The result is a sound database whose prefs table lacks the store's columns. The old
         // file has to go first, or CREATE TABLE would fail because the table exists.
         fs::remove(f);
         execSql(f, "CREATE TABLE prefs (name TEXT, amount REAL)");
     },
     false, Recovery::Lost, 1500},
};

class PreferencesDamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(PreferencesDamagedFile, KeepsEveryReadableRowOrTheBackupAndSetsTheFileAside) {
    const Damage& c = GetParam();
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    savedGame(file, c.filler);
    // Comes after savedGame(), whose purchase writes the backup.
    if (!c.backup) fs::remove(file.string() + ".backup");
    c.damage(file);
    // 1500 is the default passed to getInt below, so it stands for nothing recovered; the nickname
    // and the tank must then be at their defaults too.
    const bool back = c.money != 1500;
    {
        LogCapture capture;
        PreferencesStore store(file);
        const auto warnings = capture.texts(spdlog::level::warn);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("set aside"), std::string::npos) << warnings[0];
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.openReport().recovery, c.recovery);
        EXPECT_EQ(store.getInt("player_money", 1500), c.money);
        EXPECT_EQ(store.getString("player_nickname"), back ? "Ace" : "");
        EXPECT_EQ(store.getInt("Tank_7"), back ? 1 : 0);
        if (c.recovery == Recovery::SalvagedInPart || c.recovery == Recovery::WithBackup) {
            // The saved game has 403 rows, 400 of filler and 3 of the player. More than 3 means
            // some filler was rescued as well; fewer than 403 means the damage really cost rows.
            EXPECT_GT(store.openReport().salvagedRows, 3);
            EXPECT_LT(store.openReport().salvagedRows, 403);
        }
    }
    ASSERT_EQ(setAsideFiles(file).size(), 1u);
    LogCapture capture;
    // The recovery must be complete in the file itself: a second open finds nothing to repair,
    // stays silent and reads the same values.
    PreferencesStore reopened(file);
    EXPECT_EQ(capture.count(spdlog::level::warn), 0u);
    EXPECT_EQ(reopened.openReport().recovery, Recovery::None);
    EXPECT_EQ(reopened.getInt("player_money", 1500), c.money);
    EXPECT_EQ(reopened.getInt("Tank_7"), back ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferencesDamagedFile, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreferencesStore, ATransactionLandsWholeOrNotAtAllAndRefreshesTheBackup) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    PreferencesStore store(file);
    store.setInt("player_money", 900);
    {
        // Destroyed without commit(), which must undo its values in memory as well as in the file.
        PreferencesStore::Transaction abandoned(store);
        abandoned.setInt("Tank_1", 1);
        abandoned.setInt("player_money", 100);
    }
    EXPECT_FALSE(store.hasKey("Tank_1"));
    EXPECT_EQ(sqlText(file, "SELECT value FROM prefs WHERE key = 'player_money'"), "900");

    // A second table of the store's own commits with the values, or neither does.
    {
        PreferencesStore::Transaction credit(store);
        credit.setInt("player_money", 1075);
        EXPECT_TRUE(credit.exec("CREATE TABLE IF NOT EXISTS battles (earned INTEGER, world TEXT)"));
        // The list fills ?1 and ?2 in order. The credit of 175 takes the money from 900 to 1075.
        EXPECT_TRUE(credit.exec("INSERT INTO battles VALUES (?1, ?2)", {std::int64_t{175}, "Winter"}));
        EXPECT_TRUE(credit.commit());
    }
    EXPECT_EQ(store.getInt("player_money"), 1075);
    EXPECT_EQ(sqlText(file, "SELECT value FROM prefs WHERE key = 'player_money'"), "1075");
    EXPECT_EQ(sqlText(file, "SELECT earned || world FROM battles"), "175Winter");
    const fs::path backup = store.backupFile();
    // The commit has already refreshed the backup, including the battles table, which is not part
    // of prefs.
    EXPECT_EQ(sqlText(backup, "SELECT value FROM prefs WHERE key = 'player_money'"), "1075");
    EXPECT_EQ(sqlText(backup, "SELECT count(*) FROM battles"), "1");

    LogCapture capture;
    {
        PreferencesStore::Transaction broken(store);
        broken.setInt("player_money", 1250);
        // One failed statement dooms the transaction: the insert after it is refused although the
        // battles table exists, and so is the commit. All of it gives one warning.
        EXPECT_FALSE(broken.exec("INSERT INTO no_such_table VALUES (1)"));
        EXPECT_FALSE(broken.exec("INSERT INTO battles VALUES (?1, ?2)", {std::int64_t{175}, nullptr}));
        EXPECT_FALSE(broken.commit());
    }
    EXPECT_EQ(capture.count(spdlog::level::warn), 1u);
    EXPECT_EQ(store.getInt("player_money"), 1250);  // memory holds it for the run, as after a failed write
    EXPECT_EQ(sqlText(file, "SELECT value FROM prefs WHERE key = 'player_money'"), "1075");
    EXPECT_EQ(sqlText(file, "SELECT count(*) FROM battles"), "1");
    // A failed commit must not touch the backup, which still matches the last good state.
    EXPECT_EQ(sqlText(backup, "SELECT value FROM prefs WHERE key = 'player_money'"), "1075");
}

// With no database behind the store, exec() and commit() report failure, yet the value stays. That
// differs from an abandoned transaction, whose values are dropped.
TEST(PreferencesStore, ATransactionOnAMemoryStoreKeepsItsValuesForTheRun) {
    PreferencesStore store;
    PreferencesStore::Transaction purchase(store);
    purchase.setInt("Tank_1", 1);
    EXPECT_FALSE(purchase.exec("CREATE TABLE battles (earned INTEGER)"));
    EXPECT_FALSE(purchase.commit());
    EXPECT_EQ(store.getInt("Tank_1"), 1);
    EXPECT_TRUE(store.backupFile().empty());
}

// A sound file the machine will not let us write (or read): it stays where it is, byte for
// byte, the run reads what it can, says once that changes are not saved, and once the machine
// is well again the next run finds every value.
struct Unwritable {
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
    // The journal mode is recorded in the file, so the next store meets a database that is not in
    // write-ahead mode.
    if (c.rollbackJournal) execSql(file, "PRAGMA journal_mode=DELETE");
    // Taken after the journal change, which itself rewrites part of the file.
    const std::string before = test::readFile(file);
    {
        // Declared before the store so that it is destroyed after it: the store's connection opens
        // and closes while the faulty file system is still installed.
        test::FaultInjectingVfs machine(c.fault);
        LogCapture capture;
        PreferencesStore store(file);
        const auto warnings = capture.texts(spdlog::level::warn);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("changes will not be saved"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("left as it is"), std::string::npos) << warnings[0];
        EXPECT_FALSE(store.persistent());
        // 777 can only come from the file and 500 only from the default, so this tells whether the
        // file was read.
        EXPECT_EQ(store.getInt("player_money", 500), c.valuesRead ? 777 : 500);
        EXPECT_EQ(store.getInt("Tank_3"), c.valuesRead ? 1 : 0);
        store.setInt("player_money", 1);  // memory only, and no second warning
        EXPECT_EQ(store.getInt("player_money"), 1);
        EXPECT_EQ(capture.count(spdlog::level::warn), 1u);
    }
    // A file that merely cannot be written is not damaged, so it must not be moved away.
    EXPECT_TRUE(setAsideFiles(file).empty());
    EXPECT_EQ(test::readFile(file), before);
    LogCapture capture;
    PreferencesStore healthy(file);
    EXPECT_EQ(capture.count(spdlog::level::warn), 0u);
    EXPECT_TRUE(healthy.persistent());
    EXPECT_EQ(healthy.getInt("player_money"), 777);
}

// Full disk and read-only file run in both journal modes, since opening a database takes different
// files in each. Only the read error expects defaults.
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
    // Created only once the mount has succeeded, and after dir, so the disk is detached before the
    // scratch folder is destroyed. MNT_DETACH lets the unmount go through even if something still
    // has a file open there.
    struct Unmount {
        const fs::path& at;
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    const fs::path file = disk / "prefs.sqlite";
    { PreferencesStore(file).setInt("player_money", 777); }
    {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Flushing after each block makes a full disk show at once; the loop ends at the first
        // write that fails.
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
    // Frees the space again, so the next store must be able to save and still find the money.
    fs::remove(disk / "filler");
    PreferencesStore healthy(file);
    EXPECT_TRUE(healthy.persistent());
    EXPECT_EQ(healthy.getInt("player_money", 500), 777);
}

TEST(PreferencesStore, APathThatIsAFolderIsLeftAloneAndTheRunUsesMemory) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    // The subfolder makes the path a folder with contents, so removing or replacing it would be
    // noticed below.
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
    // The first store left a fresh database at this path; spoiling it again forces a second copy
    // to be set aside.
    garbage(file);
    { PreferencesStore store(file); }  // same second: needs a distinct name
    const auto aside = setAsideFiles(file);
    ASSERT_EQ(aside.size(), 2u);
    for (const auto& p : aside) EXPECT_EQ(test::readFile(p), std::string(4096, '\x5a') + "not a database");
}

TEST(PreferencesStore, WithNoUsableLocationValuesLiveInMemoryForTheRun) {
    ScratchDir dir;
    LogCapture capture;
    PreferencesStore store(dir.blocker() / "prefs.sqlite");
    EXPECT_EQ(capture.count(spdlog::level::warn), 1u);
    EXPECT_FALSE(store.persistent());
    // Writes to a store without a file must work and add nothing to the single warning given at
    // opening.
    store.setInt("player_money", 42);
    store.setString("player_nickname", "Pat");
    EXPECT_EQ(store.getInt("player_money"), 42);
    EXPECT_EQ(store.getString("player_nickname"), "Pat");
    EXPECT_EQ(capture.count(spdlog::level::warn), 1u);
}

TEST(PreferencesStore, AFailingWriteWarnsOnceAndKeepsTheValueInMemory) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    PreferencesStore store(file);
    store.setInt("a", 1);
    // Another program drops the table under the open store.
    execSql(file, "DROP TABLE prefs");
    LogCapture capture;
    // Both writes fail in the file, but the warning comes only once and memory keeps the new
    // values.
    store.setInt("a", 2);
    store.setInt("b", 3);
    EXPECT_EQ(capture.count(spdlog::level::warn), 1u);
    EXPECT_EQ(store.getInt("a"), 2);
    EXPECT_EQ(store.getInt("b"), 3);
}

TEST(Preferences, IsAMemoryStoreUntilAFileIsOpened) {
    ScratchDir dir;
    // The instance is shared by the whole process, so the test starts by clearing whatever ran
    // before it.
    Preferences::reset();
    EXPECT_FALSE(Preferences::instance().persistent());
    Preferences::instance().setInt("difficulty", 2);
    EXPECT_EQ(Preferences::instance().getInt("difficulty", 1), 2);

    Preferences::open(dir / "prefs.sqlite").setInt("difficulty", 3);
    EXPECT_TRUE(Preferences::instance().persistent());
    Preferences::open(dir / "prefs.sqlite");  // reopening the same file keeps what was written
    EXPECT_EQ(Preferences::instance().getInt("difficulty", 1), 3);

    // Resetting goes back to an empty memory store: the default 1 is returned, neither the 2 set
    // in memory nor the 3 in the file. It also leaves no store on the scratch folder for later
    // tests.
    Preferences::reset();
    EXPECT_EQ(Preferences::instance().getInt("difficulty", 1), 1);
}

// Child half of the two-process test below: skipped unless that test started this process.
TEST(PreferencesChildProcess, Run) {
    const char* file = std::getenv("TB_PREFS_CHILD_FILE");
    const char* mode = std::getenv("TB_PREFS_CHILD_MODE");
    if (!file || !mode) GTEST_SKIP() << "runs only as a child of ValuesPersistAcrossProcesses";
    PreferencesStore store{fs::path(file)};
    ASSERT_TRUE(store.persistent());
    // The parent runs this twice: "write" stores the first values, and any other mode checks what
    // the parent left. Money and nickname are then the parent's, while the sensitivity is still
    // the one the first child wrote.
    if (std::string(mode) == "write") {
        store.setInt("player_money", 2750);
        store.setFloat("sensitivity", 7.25f);
        store.setString("player_nickname", "User12345");
        // Leave without closing anything: each write must already be committed.
        std::_Exit(0);
    }
    EXPECT_EQ(store.getInt("player_money"), 3000);
    EXPECT_EQ(store.getFloat("sensitivity"), 7.25f);
    EXPECT_EQ(store.getString("player_nickname"), "Renamed");
}

// Starts this same test program again, limited to the child test, and returns its exit code: 0
// when it passed, -1 when it could not be started or was killed by a signal.
int runChild(const char* mode, const fs::path& file) {
    // The child inherits these through environ. They are removed right after the spawn, so the
    // child test still skips itself when the parent process runs it.
    setenv("TB_PREFS_CHILD_FILE", file.c_str(), 1);
    setenv("TB_PREFS_CHILD_MODE", mode, 1);
    std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=PreferencesChildProcess.Run";
    // A cross build runs its tests under an emulator, which starts the child too.
    const char* emulator = std::getenv("TB_TEST_EMULATOR");
    std::string emulatorPath = emulator ? emulator : "";
    // Holds pointers into the strings above, which must stay alive and unchanged until the spawn;
    // the list has to end in null.
    std::vector<char*> argv;
    // With an emulator, argv[0] is the emulator and the test program becomes its first argument.
    // posix_spawn does not search PATH, so the variable must hold a path to it.
    if (!emulatorPath.empty()) argv.push_back(emulatorPath.data());
    argv.push_back(exe.data());
    argv.push_back(filter.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    unsetenv("TB_PREFS_CHILD_FILE");
    unsetenv("TB_PREFS_CHILD_MODE");
    if (spawned != 0) return -1;
    int status = 0;
    // Waits for the child to finish, so the caller can open the file knowing that the other
    // process is gone.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PreferencesStore, ValuesPersistAcrossProcesses) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite";
    // The child leaves through _Exit without closing its store, so the values read next were
    // committed as they were written.
    ASSERT_EQ(runChild("write", file), 0);
    {
        PreferencesStore store(file);
        EXPECT_EQ(store.getInt("player_money"), 2750);
        EXPECT_EQ(store.getFloat("sensitivity"), 7.25f);
        EXPECT_EQ(store.getString("player_nickname"), "User12345");
        store.setInt("player_money", 3000);
        store.setString("player_nickname", "Renamed");
    }
    // The block above has closed the parent's store, and a fresh process must now see the parent's
    // changes.
    EXPECT_EQ(runChild("read", file), 0);
}

}  // namespace
}  // namespace host
