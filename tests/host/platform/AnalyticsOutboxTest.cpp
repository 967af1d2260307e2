/*
 * Sends event names to an outbox and checks three places they end up: a file with one JSON object
 * per line, the log, and a list in memory. The file is read back through a JSON parser, so
 * escaping and line breaks are tested along with the content. A failing file must not disturb the
 * other two, and the process-wide instance works without a file until one is opened.
 */
#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "host/platform/Analytics.h"
#include "host/platform/AnalyticsOutbox.h"
#include "host/platform/LogCapture.h"

namespace host {
namespace {

using test::ScratchDir;

std::int64_t unixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::vector<nlohmann::json> outboxLines(const std::filesystem::path& file) {
    std::istringstream in(test::readFile(file));
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(AnalyticsOutbox, AppendsOneJsonLinePerEventAndLogsIt) {
    ScratchDir dir;
    const auto file = dir / "nested" / "outbox.jsonl";  // the folder is made on demand
    // The fourth name holds a raw newline that must be escaped, or it would split its event across
    // two lines; the last is empty and must still produce one.
    const std::vector<std::string> names = {"android_start_battle_Hard", "android_win_battle_Easy_01:07",
                                            "android_win_battle_Medium_", "quote\" back\\slash\nnewline", ""};
    const std::int64_t before = unixNow();
    LogCapture capture;
    {
        AnalyticsOutbox outbox(file);
        for (const auto& n : names) outbox.send(n);
        EXPECT_EQ(outbox.sentEvents(), names);
    }
    AnalyticsOutbox(file).send("android_buy_tank_3");  // a later run appends
    const std::int64_t after = unixNow();

    const auto lines = outboxLines(file);
    ASSERT_EQ(lines.size(), names.size() + 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].at("name"), i < names.size() ? names[i] : "android_buy_tank_3");
        ASSERT_TRUE(lines[i].at("time").is_number_integer());
        // Times are whole seconds, so both bounds are inclusive: before and after may be equal.
        EXPECT_GE(lines[i].at("time").get<std::int64_t>(), before);
        EXPECT_LE(lines[i].at("time").get<std::int64_t>(), after);
    }
    EXPECT_TRUE(capture.contains(spdlog::level::info, "analytics event android_start_battle_Hard"));
    EXPECT_EQ(capture.count(spdlog::level::warn), 0u);
}

TEST(AnalyticsOutbox, ANameThatIsNotUtf8StillMakesAValidLine) {
    ScratchDir dir;
    AnalyticsOutbox outbox(dir / "outbox.jsonl");
    outbox.send("bad\xff\xfe");
    const auto lines = outboxLines(dir / "outbox.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    // Neither 0xFF nor 0xFE can occur in UTF-8, so each turns into U+FFFD, the bytes EF BF BD, in
    // the file; memory keeps the raw name.
    EXPECT_EQ(lines[0].at("name"), "bad\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(outbox.sentEvents(), std::vector<std::string>{"bad\xff\xfe"});
}

TEST(AnalyticsOutbox, AnUnwritableOutboxWarnsOnceAndTheCallerCarriesOn) {
    ScratchDir dir;
    LogCapture capture;
    AnalyticsOutbox outbox(dir.blocker() / "sub" / "outbox.jsonl");
    outbox.send("android_time_end_battle_Easy");
    outbox.send("android_buy_time_with_money_Easy");
    // The warning is given once for two failed writes, while logging and the in-memory list go on
    // for both.
    EXPECT_EQ(capture.count(spdlog::level::warn), 1u);
    EXPECT_EQ(capture.count(spdlog::level::info), 2u);
    EXPECT_EQ(outbox.sentEvents().size(), 2u);
}

TEST(Analytics, KeepsEventsInMemoryUntilAnOutboxFileIsOpened) {
    ScratchDir dir;
    Analytics::reset();
    Analytics::instance().send("android_set_quality_intex_2");
    EXPECT_TRUE(Analytics::instance().file().empty());
    EXPECT_EQ(Analytics::instance().sentEvents(), std::vector<std::string>{"android_set_quality_intex_2"});

    Analytics::open(dir / "outbox.jsonl").send("android_buy_tank_1");
    // Opening replaces the instance: the earlier event is neither written to the file nor carried
    // into the new list.
    EXPECT_EQ(outboxLines(dir / "outbox.jsonl").size(), 1u);
    EXPECT_EQ(Analytics::instance().sentEvents(), std::vector<std::string>{"android_buy_tank_1"});
    Analytics::reset();
}

}  // namespace
}  // namespace host
