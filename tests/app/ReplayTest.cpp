// Replays: the file format on its own (every kind of input back as it went in, the size of a long
// battle, damaged files refused with their reason), and the game binary recording a battle and
// playing it back headless to the same summary line and trace.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "support/TestFiles.h"

#include "app/ReplayFile.h"
#include "app/ReplayLibrary.h"

namespace {

using test_support::readFile;

namespace fs = std::filesystem;
using nlohmann::json;
using Kind = host::InputEvent::Kind;

// Builds the replay that the format and library tests share: 40 frames with three sorts of frame
// time and the events listed below.
Replay sample() {
    Replay r;
    r.gameVersion = "test";
    r.contentHash = 0x1234567890abcdefull;
    r.cpu = "x86_64";
    r.setup = {{"scene", "Range"}, {"seed", 7}};
    r.result = {{"outcome", "win"}, {"score", 2}};
    // These values include what a compact encoding could easily lose: a negative zero, 1e9, a
    // coordinate just off an eighth, a pointer code of -1 and text with a two-byte UTF-8
    // character.
    const std::vector<host::InputEvent> all = {
        {.kind = Kind::Key, .code = 23, .down = true},
        {.kind = Kind::PadButton, .code = 3, .down = false},
        {.kind = Kind::PadAxis, .code = 1, .value = {-0.37f, 0}},
        {.kind = Kind::PadConnected, .down = true},
        {.kind = Kind::MouseMotion, .value = {-3, 12.5f}},
        {.kind = Kind::Scroll, .value = {-1, 0}},
        {.kind = Kind::Text, .text = "Ace \xc3\xa9"},
        {.kind = Kind::PointerDown, .code = 2, .button = 0, .value = {400.125f, 233.0f}},
        {.kind = Kind::PointerMove, .code = 2, .value = {402.5f, 230.0f}},
        {.kind = Kind::PointerMove, .code = 2, .value = {402.5001f, 1e9f}},  // not in eighths
        {.kind = Kind::PointerUp, .code = 2, .value = {410, 228}},
        {.kind = Kind::PointerDown, .code = -1, .button = 2, .value = {0.3f, -0.0f}},
        {.kind = Kind::PointerCancel, .code = -1},
        {.kind = Kind::Hover, .value = {1279, 719}},
        {.kind = Kind::Leave},
    };
    for (std::size_t i = 0; i < 40; ++i) {
        ReplayFrame f;
        f.dt = i < 10 ? 1.0f / 60 : (i < 20 ? ReplayFile::windowFrameTime(0.0166f + 0.0001f * (i % 3)) : 0.0123456f);
        // Frames 3, 10, 17, 24, 31 and 38 carry the whole list. Frames 5, 12, 19, 26 and 33 carry
        // one event each: frame 19 takes all[19 % 15], entry 4, the mouse motion. The other frames
        // stay empty, which has to survive as well.
        if (i % 7 == 3) f.events.assign(all.begin(), all.end());
        if (i % 7 == 5) f.events.push_back(all[i % all.size()]);
        r.frames.push_back(f);
    }
    return r;
}

TEST(ReplayFile, GivesBackEveryKindOfInputAndFrameTime) {
    const Replay in = sample();
    std::string error;
    const std::optional<Replay> out = ReplayFile::decode(ReplayFile::encode(in), error);
    ASSERT_TRUE(out) << error;
    EXPECT_EQ(out->gameVersion, in.gameVersion);
    EXPECT_EQ(out->contentHash, in.contentHash);
    EXPECT_EQ(out->cpu, in.cpu);
    EXPECT_EQ(out->setup, in.setup);
    EXPECT_EQ(out->result, in.result);
    // Stops on a mismatch, since the loop indexes both frame lists by the input's size; the event
    // counts below are asserted for the same reason.
    ASSERT_EQ(out->frames.size(), in.frames.size());
    for (std::size_t i = 0; i < in.frames.size(); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(out->frames[i].dt), std::bit_cast<std::uint32_t>(in.frames[i].dt))
            << "frame " << i;
        ASSERT_EQ(out->frames[i].events.size(), in.frames[i].events.size()) << "frame " << i;
        for (std::size_t e = 0; e < in.frames[i].events.size(); ++e) {
            const host::InputEvent &a = out->frames[i].events[e], &b = in.frames[i].events[e];
            // Coordinates are compared by their bits: plain == takes -0.0f and 0.0f as equal, so
            // the lost sign of the list's {0.3f, -0.0f} would go unnoticed.
            EXPECT_TRUE(a.kind == b.kind && a.code == b.code && a.button == b.button && a.down == b.down &&
                        a.text == b.text &&
                        std::bit_cast<std::uint32_t>(a.value.x) == std::bit_cast<std::uint32_t>(b.value.x) &&
                        std::bit_cast<std::uint32_t>(a.value.y) == std::bit_cast<std::uint32_t>(b.value.y))
                << "frame " << i << " event " << e;
        }
    }
}

// Three minutes at a phone's frame rate, the left thumb steering most of the time, the right one
// dragging the turret often and tapping FIRE every two seconds.
TEST(ReplayFile, ThreeMinutesOfTwoThumbsStayUnderTheBound) {
    Replay r = sample();
    r.frames.clear();
    const int frames = 3 * 60 * 60;
    host::Vec2 stick{150, 150}, aim{600, 250};
    for (int i = 0; i < frames; ++i) {
        ReplayFrame f;
        f.dt = ReplayFile::windowFrameTime(i % 5 == 0 ? 0.0171f : 0.0166f);
        if (i == 0) f.events.push_back({.kind = Kind::PointerDown, .code = 0, .value = stick});
        // The stick moves in two frames of three, by multiples of 0.375 and 0.5, so its position
        // is always a whole number of eighths. Its pointer goes down in frame 0 and is never
        // lifted.
        if (i % 3 != 0) {
            stick +=
                host::Vec2(static_cast<float>((i * 7) % 5 - 2) * 0.375f, static_cast<float>((i * 3) % 5 - 2) * 0.5f);
            f.events.push_back({.kind = Kind::PointerMove, .code = 0, .value = stick});
        }
        // Each block of ten frames is one aiming drag: down in the first, a move in each of the
        // first four, up in the fourth.
        if (i % 10 < 4) {
            if (i % 10 == 0) f.events.push_back({.kind = Kind::PointerDown, .code = 1, .value = aim});
            aim += host::Vec2(static_cast<float>(i % 9) - 4.0f, 0.125f);
            f.events.push_back({.kind = Kind::PointerMove, .code = 1, .value = aim});
            if (i % 10 == 3) f.events.push_back({.kind = Kind::PointerUp, .code = 1, .value = aim});
        }
        // A tap goes down and up within one frame, first in frame 60 and then every 120. An aiming
        // drag starts in the same frame, so three pointers are down at once.
        if (i % 120 == 60) {
            f.events.push_back({.kind = Kind::PointerDown, .code = 2, .value = {720.5f, 120.25f}});
            f.events.push_back({.kind = Kind::PointerUp, .code = 2, .value = {720.5f, 120.25f}});
        }
        r.frames.push_back(std::move(f));
    }
    const std::size_t bytes = ReplayFile::encode(r).size();
    RecordProperty("bytes", static_cast<int>(bytes));
    // 102400 bytes over 10800 frames leave about 9.5 bytes a frame for the time and the events
    // together.
    EXPECT_LE(bytes, 100u * 1024u);
}

TEST(ReplayFile, RefusesFilesThatAreNotWholeReplaysWithTheReason) {
    const std::string good = ReplayFile::encode(sample());
    std::string otherFormat = good;
    // Byte 8 holds the format number. The expected reason is the format and not damage, so the
    // decoder has to judge this number before the rest.
    otherFormat[8] = 9;
    std::string flipped = good;
    // The length stays right here, so a check of sizes alone would not notice the change.
    flipped[good.size() / 2] ^= 0x10;
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "not a replay file"},
        {"another kind of file", "PNG\r\n" + good.substr(5), "not a replay file"},
        {"another format", otherFormat, "replay format 9"},
        {"cut after the header", good.substr(0, 40), "truncated or damaged"},
        {"cut before the checksum", good.substr(0, good.size() - 3), "truncated or damaged"},
        {"one byte changed", flipped, "truncated or damaged"},
        {"bytes added", good + "x", "truncated or damaged"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case keeps an earlier reason from satisfying a later check.
        std::string error;
        EXPECT_FALSE(ReplayFile::decode(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ReplayLibrary, KeepsTheNewestAndCostsOnlyTheReplayWhenItCannotWrite) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("tb_replay_library_{}", getpid());
    fs::remove_all(folder);
    ReplayLibrary library(folder);
    std::vector<fs::path> saved;
    // The three saves beyond the limit must push out the three oldest. They follow one another
    // without a pause, so the order has to hold for replays saved in quick succession.
    for (std::size_t i = 0; i < ReplayLibrary::kKept + 3; ++i) saved.push_back(library.save(sample()));
    const std::vector<fs::path> kept = library.files();
    ASSERT_EQ(kept.size(), ReplayLibrary::kKept);
    EXPECT_EQ(kept.front(), saved.back());  // newest first
    EXPECT_FALSE(fs::exists(saved.front()));
    std::string error;
    const std::optional<Replay> back = ReplayFile::read(kept.front(), error);
    ASSERT_TRUE(back) << error;
    // The result in sample() has no date, so save() must have added it.
    EXPECT_TRUE(back->result.contains("date"));
    fs::remove_all(folder);

    // A file where the folder should be: nothing written, nothing thrown.
    std::ofstream(folder) << "in the way";
    // An empty path is how save() reports that nothing was stored; no folder can be made beneath a
    // plain file.
    EXPECT_TRUE(ReplayLibrary(folder / "replays").save(sample()).empty());
    fs::remove(folder);
}

// The game binary, headless, in a folder of its own.
class ReplayRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together give each test its own folder, even when several test
        // processes run at once.
        dir = fs::temp_directory_path() /
              fmt::format("tb_replay_{}_{}", getpid(), testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // After a failure the folder stays, with the output, traces and replays needed to look
        // into it.
        if (!HasFailure()) fs::remove_all(dir);
    }

    struct Result {
        int exitCode = -1;
        std::string out, err;
        // Without the script's own lines, which a playback has none of, and the stored choices set
        // before the first frame, which a playback sets before its trace opens.
        std::vector<json> trace;
    };
    // Runs the game and waits for it. The name is the stem of this run's four files, preferences
    // included, so a playback does not start from the choices the recording stored.
    Result run(const std::string& args, const std::string& name) const {
        const fs::path trace = dir / (name + ".jsonl");
        const std::string command =
            fmt::format("\"{}\" --headless --data-dir \"{}\" --prefs \"{}\" --trace \"{}\" {} > \"{}\" 2> \"{}\"",
                        TB_TANKBATTLE, dir.string(), (dir / (name + ".sqlite3")).string(), trace.string(), args,
                        (dir / (name + ".out")).string(), (dir / (name + ".err")).string());
        Result r;
        const int status = std::system(command.c_str());
        // system() returns a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512 and has to be unpacked.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readFile(dir / (name + ".out"));
        r.err = readFile(dir / (name + ".err"));
        std::istringstream lines(readFile(trace));
        for (std::string line; std::getline(lines, line);) {
            json e = json::parse(line);
            // The frame is looked up only for pref entries. A preference changed in a later frame
            // stays in the trace and has to match.
            const bool setUp = e["kind"] == "pref" && e["frame"] == 0;
            if (e["kind"] != "script" && !setUp) r.trace.push_back(std::move(e));
        }
        return r;
    }
    // Records a run, plays it back, and expects the same summary line and trace.
    void expectSameBattle(const std::string& args) {
        const fs::path replay = dir / "battle.tbreplay";
        const Result recorded = run(fmt::format("{} --record \"{}\"", args, replay.string()), "recorded");
        ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
        // Playback gets none of the original arguments: scene, seed and difficulty have to come
        // out of the replay.
        const Result played = run(fmt::format("--replay \"{}\"", replay.string()), "played");
        ASSERT_EQ(played.exitCode, 0) << played.err;
        EXPECT_EQ(played.out, recorded.out);
        // Sizes come first because the next check says only that the traces differ, not by how
        // much.
        EXPECT_EQ(played.trace.size(), recorded.trace.size());
        EXPECT_TRUE(played.trace == recorded.trace);
    }
    fs::path dir;
};

TEST_F(ReplayRun, AScriptedRangeBattlePlaysBackTheSame) {
    // The inputs overlap: W is held from 0.5 to 3.0 while a drag starts at 1.0 and Space goes down
    // at 2.0. The closing quit ends the run, as no --frames is given.
    std::ofstream(dir / "script.txt") << "0.5 key W down\n1.0 drag 0.6 0.5 0.75 0.45 0.8\n2.0 key Space down\n"
                                         "2.2 key Space up\n3.0 key W up\n3.1 key D down\n4.0 key D up\n"
                                         "4.5 press 0.6 0.4\n4.8 move 0.45 0.42\n5.0 release\n5.2 key Space down\n"
                                         "5.3 key Space up\n7.0 quit\n";
    expectSameBattle(fmt::format("--scene Range --seed 3 --script \"{}\"", (dir / "script.txt").string()));
}

TEST_F(ReplayRun, AnAutoplayBattlePlaysBackTheSame) {
    // The frame limit goes to the recording alone; the playback is not told it and has to stop by
    // itself.
    expectSameBattle("--scene Battlefield --difficulty Medium --autoplay --seed 11 --frames 1500");
}

// A battle from a scene file outside the content plays back from that file.
TEST_F(ReplayRun, ABattleFromASceneFilePlaysBackTheSame) {
    expectSameBattle(fmt::format("--scene-file \"{}\" --frames 90",
                                 (fs::path(TB_SOURCE_DIR) / "tests/app/fixtures/RangeWithoutTargets.json").string()));
}

TEST_F(ReplayRun, RefusesReplaysItCannotPlayAndSaysWhy) {
    const fs::path good = dir / "good.tbreplay";
    // A fresh recording by this same binary matches its content, version and CPU, so each variant
    // below can be refused only for its one change.
    ASSERT_EQ(run(fmt::format("--scene Range --frames 30 --record \"{}\"", good.string()), "recorded").exitCode, 0);
    std::string error;
    const std::optional<Replay> original = ReplayFile::read(good, error);
    ASSERT_TRUE(original) << error;
    // Writes a copy with one field changed. It goes through ReplayFile::write, so the file is
    // whole and the refusal must come from the field, not from damage.
    const auto variant = [&](const std::string& name, auto change) {
        Replay r = *original;
        change(r);
        std::string ignored;
        EXPECT_TRUE(ReplayFile::write(dir / name, r, ignored));
        return dir / name;
    };
    const std::string bytes = readFile(good);
    std::ofstream(dir / "cut.tbreplay", std::ios::binary) << bytes.substr(0, bytes.size() * 2 / 3);
    struct Case {
        fs::path file;
        const char* reason;
    };
    // The variants are written while this table is built, before the first playback.
    const Case cases[] = {
        {variant("content.tbreplay", [](Replay& r) { r.contentHash ^= 1; }), "other game content"},
        {variant("version.tbreplay", [](Replay& r) { r.gameVersion = "0.1"; }), "game version 0.1"},
        {variant("cpu.tbreplay", [](Replay& r) { r.cpu = "riscv64"; }), "another kind of CPU"},
        {dir / "cut.tbreplay", "truncated or damaged"},
        {dir / "missing.tbreplay", "no such file"},
        {dir, "not a regular file"},
    };
    for (const Case& c : cases) {
        // The name is reused, but the shell empties .out and .err at each start, so each case sees
        // only its own messages.
        const Result r = run(fmt::format("--replay \"{}\"", c.file.string()), "bad");
        EXPECT_EQ(r.exitCode, 2) << c.file;
        EXPECT_NE(r.err.find(c.file.string()), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_TRUE(fs::exists(good));  // nothing else is touched
}

}  // namespace
