/*
 * Logs through the host functions and checks what arrives in memory captures and in a rotating
 * file. Captures attach on construction and keep working when the logging setup is replaced, which
 * lets the setup tests watch a reconfiguration through a capture made before it. The setup tests
 * start from quiet options and change just the settings under test.
 */
#include <string>

#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "host/core/Log.h"
#include "host/platform/LogCapture.h"
#include "host/platform/LogSetup.h"

namespace host {
namespace {

using test::ScratchDir;

TEST(LogCapture, RecordsMessageTextAndLevelWhileItExists) {
    LogCapture capture;
    log::info("get > {}", 3);
    log::warning("low {}", "fuel");
    log::error("lost");
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_TRUE(capture.contains("get > 3"));
    EXPECT_TRUE(capture.contains(spdlog::level::warn, "low fuel"));
    EXPECT_FALSE(capture.contains(spdlog::level::info, "low fuel"));
    EXPECT_FALSE(capture.contains("get > "));  // whole lines only
    EXPECT_EQ(capture.texts(spdlog::level::err), std::vector<std::string>{"lost"});
    capture.clear();
    EXPECT_TRUE(capture.lines().empty());
    {
        // Captures stack: both record the line, and the end of the inner one must not detach the
        // outer.
        LogCapture inner;
        log::info("both");
        EXPECT_TRUE(inner.contains("both"));
    }
    log::info("after inner");
    EXPECT_TRUE(capture.contains("both"));
    EXPECT_TRUE(capture.contains("after inner"));
}

TEST(LogCapture, KeepsTheNewestLinesUpToItsCapacity) {
    LogCapture capture(2);
    for (int i = 0; i < 5; ++i) log::info("line {}", i);
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "line 3");
    EXPECT_EQ(lines[1].text, "line 4");
}

class LogSetupTest : public ::testing::Test {
protected:
    // Logging setup is process-wide, so the fixture hands back quiet output after each test.
    void TearDown() override { LogSetup::configure(LogSetup::quietOptions()); }
};

TEST_F(LogSetupTest, WritesTheFileKeepsCapturesAndRotates) {
    ScratchDir dir;
    LogCapture capture;
    LogSetup::Options options = LogSetup::quietOptions();
    options.file = dir / "logs" / "tankbattle.log";
    options.maxFileBytes = 400;
    options.maxFiles = 2;
    LogSetup::configure(options);
    log::info("set > {}", 2);
    // The file is read straight after one info line with no flush call, so lines have to reach it
    // as they are logged.
    const std::string first = test::readFile(options.file);
    EXPECT_NE(first.find("[info] set > 2"), std::string::npos) << first;
    EXPECT_TRUE(capture.contains("set > 2"));

    // The text alone is 10 * 20 + 30 * 21 = 830 bytes, more than two files of 400, so both rotated
    // files must appear; maxFiles counts them without the live one.
    for (int i = 0; i < 40; ++i) log::info("filler line number {}", i);
    EXPECT_TRUE(std::filesystem::exists(dir / "logs" / "tankbattle.1.log"));
    EXPECT_TRUE(std::filesystem::exists(dir / "logs" / "tankbattle.2.log"));
    EXPECT_FALSE(std::filesystem::exists(dir / "logs" / "tankbattle.3.log"));
    EXPECT_LE(std::filesystem::file_size(options.file), 400u);
}

TEST_F(LogSetupTest, ALogFileThatCannotBeOpenedIsReportedAndLoggingGoesOn) {
    ScratchDir dir;
    LogCapture capture;
    LogSetup::Options options = LogSetup::quietOptions();
    options.file = dir.blocker() / "tankbattle.log";
    LogSetup::configure(options);
    // The warning must reach a capture that existed before configure() ran.
    EXPECT_EQ(capture.count(spdlog::level::warn), 1u);
    log::info("still here");
    EXPECT_TRUE(capture.contains("still here"));
}

TEST_F(LogSetupTest, LinesBelowTheLevelAreDropped) {
    LogCapture capture;
    LogSetup::Options options = LogSetup::quietOptions();
    options.level = spdlog::level::warn;
    LogSetup::configure(options);
    log::info("hidden");
    log::warning("shown");
    // The level set here also filters what a capture sees.
    EXPECT_FALSE(capture.contains("hidden"));
    EXPECT_TRUE(capture.contains("shown"));
}

}  // namespace
}  // namespace host
