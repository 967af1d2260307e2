// The game binary driven from outside, headless, on small fixture scenes read with --scene-file:
// scripted clicks and typing through the event system, the trace of what they caused, dumps of
// objects and run-wide state, and the errors of bad scene files and script lines.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

namespace {

using test_support::readFile;

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the game as a child process through the shell and judges it only by what it leaves behind:
// exit code, stdout, stderr and a JSON-lines trace. Each test writes its script into a folder of
// its own, passes run() a command line and compares the parsed RunResult. Three exit codes matter:
// 0 for a run that went well, 2 for input refused with a message, 3 for a run that finished but
// had script actions it could not do. Error texts and paths are matched literally, so rewording a
// message in the game or renaming an object in a fixture breaks tests here.
const fs::path kFixtures = fs::path(TB_SOURCE_DIR) / "tests/app/fixtures";

// What one run of tankbattle in its own data folder printed and traced.
struct RunResult {
    // Stays -1 when the shell itself did not exit normally, so it cannot be mistaken for a code
    // the game returned.
    int exitCode = -1;
    std::string out, err;
    std::vector<json> trace;

    // The last line of stdout, the summary.
    json summary() const {
        // Trailing newlines are skipped first; otherwise the search for the line's start would
        // stop at the newline that ends the summary. With "a\n{}\n", end is 3 and start is 1, so
        // parsing begins at index 2. A single line has no newline before it and is taken from 0.
        // Empty output gives empty text, on which json::parse throws, so tests check the exit code
        // before they read the summary.
        const std::size_t end = out.find_last_not_of('\n');
        const std::size_t start = out.rfind('\n', end);
        return json::parse(out.substr(start == std::string::npos ? 0 : start + 1, end + 1));
    }
    // Trace lines of a kind.
    std::vector<json> events(const std::string& kind) const {
        std::vector<json> found;
        // The lookup is on a const json, which neither inserts nor reports a missing key, so every
        // trace line has to carry a "kind".
        for (const json& e : trace)
            if (e["kind"] == kind) found.push_back(e);
        return found;
    }
};

// Gives each test an empty folder that serves as the game's data folder and also holds its scripts
// and captured output. Runs within one test therefore share stored data, while separate tests do
// not.
class Automation : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps test processes running at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / fmt::format("tb_automation_{}_{}", getpid(),
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        // A failed test leaves its folder behind and process ids get reused. Leftovers would make
        // steps such as mkfifo or CREATE TABLE fail on names that already exist.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // After a failure the folder stays, with the scripts, output and trace of the runs, so the
        // cause can be looked up.
        if (!HasFailure()) fs::remove_all(dir);
    }

    fs::path write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a run reads it. Writing to a name again replaces the old text, which the table of bad
        // script lines relies on.
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    // Traced into the folder unless args name their own --trace or are a balancing run. A run
    // that hangs is stopped after a minute (exit code 124).
    RunResult run(const std::string& args, const std::string& name = "run") const {
        const fs::path trace = dir / (name + ".trace.jsonl");
        const bool ownTrace = args.find("--trace ") != std::string::npos || args.find("--world ") != std::string::npos;
        const std::string traced = ownTrace ? "" : fmt::format("--trace \"{}\"", trace.string());
        // The shell splits args as they stand, so callers must quote paths and values with spaces
        // or brackets themselves. Stdin comes from /dev/null so that a run can never wait for the
        // terminal.
        const std::string command = fmt::format(
            "timeout 60 \"{}\" --headless --data-dir \"{}\" {} {} < /dev/null > \"{}\" 2> \"{}\"", TB_TANKBATTLE,
            dir.string(), traced, args, (dir / (name + ".out")).string(), (dir / (name + ".err")).string());
        RunResult r;
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512 and has to be unpacked.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readFile(dir / (name + ".out"));
        r.err = readFile(dir / (name + ".err"));
        std::istringstream lines(readFile(trace));
        // Each line must be a complete JSON value; a broken one throws here and fails the test
        // that called run().
        for (std::string line; std::getline(lines, line);) r.trace.push_back(json::parse(line));
        return r;
    }
    std::string probe() const { return fmt::format("--scene-file \"{}\"", (kFixtures / "UiProbe.json").string()); }

    fs::path dir;
};

TEST_F(Automation, ClickReachesWhatAFingerThereWouldAndTheTraceShowsItsSound) {
    // Times come in two forms, seconds and @N for a frame. At 60 frames a second frame N starts at
    // (N - 1) / 60 s, so 0.8 s is the start of frame 49 and 48 frames have run by then.
    const fs::path script = write("click.txt",
                                  "# the fire button, then one under a cover\n"
                                  "0.2 click Canvas/FireButton\n"
                                  "@25 click Canvas/HiddenButton\n"
                                  "0.8 quit\n");
    const RunResult r = run(probe() + fmt::format(" --script \"{}\"", script.string()));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.summary()["frames"], 48);  // quit before frame 49, at 0.8 s

    const std::vector<json> clicks = r.events("script");
    // Stops the test before the indexing below could run past the end. It asks for at least two
    // events because the script has a third line, quit, about which nothing is claimed.
    ASSERT_GE(clicks.size(), 2u);
    EXPECT_EQ(clicks[0]["path"], "Canvas/FireButton");
    EXPECT_EQ(clicks[0]["target"], "Canvas/FireButton");
    EXPECT_EQ(clicks[0]["covered"], false);
    EXPECT_EQ(clicks[1]["target"], "Canvas/Cover");  // drawn over the button: it takes the press
    EXPECT_EQ(clicks[1]["covered"], true);
    EXPECT_EQ(clicks[1]["frame"], 24);  // between frames 24 and 25

    // Only the uncovered button sounded, once, after its press and release.
    const std::vector<json> sounds = r.events("sound");
    ASSERT_EQ(sounds.size(), 1u) << r.out;
    EXPECT_EQ(sounds[0]["clip"], "sounds/shot_cannon");
    EXPECT_EQ(sounds[0]["source"], "Canvas/FireButton");
    // Strictly greater: the sound has to come in a later frame than the click, not just further
    // down the trace.
    EXPECT_GT(sounds[0]["frame"].get<int>(), clicks[0]["frame"].get<int>());

    // The same script replays the same run.
    const RunResult again = run(probe() + fmt::format(" --script \"{}\"", script.string()), "again");
    // Compares every field of every event, so the trace must hold nothing that differs between
    // runs, such as wall-clock times. The second run also finds whatever the first one stored in
    // the shared data folder, and that must not show either.
    EXPECT_EQ(again.trace, r.trace);
}

TEST_F(Automation, TextTypesIntoTheFieldAndConfirmsIt) {
    // The extra spaces are deliberate: the spaces around the text are dropped and the one inside
    // is kept, so "  Tank Ace " must arrive as "Tank Ace".
    const fs::path script = write("text.txt", "0.2 text Canvas/NameField  Tank Ace \n0.6 quit\n");
    const RunResult r =
        run(probe() + fmt::format(" --script \"{}\" --dump Canvas/NameField:InputField", script.string()));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // A dump is keyed by its argument exactly as given, including the part after the colon that
    // narrows it to one component type.
    const json field = r.summary()["dump"]["Canvas/NameField:InputField"];
    ASSERT_EQ(field["components"].size(), 1u) << field;
    EXPECT_EQ(field["components"][0]["fields"]["text"], "Tank Ace");
    const std::vector<json> steps = r.events("script");
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[1]["result"], "Tank Ace");
}

// The slider spans x 0.34375..0.65625 of the screen at y 0.6944: a drag over three quarters of it.
TEST_F(Automation, DragMovesTheSliderAlongAsAFingerWould) {
    // The slider is 0.3125 wide, and three quarters of that is 0.234375; added to the left end
    // 0.34375 it gives the end point 0.578125. The last number is the drag's duration in seconds.
    const fs::path script = write("drag.txt", "0.2 drag 0.34375 0.6944 0.578125 0.6944 0.3\n0.6 quit\n");
    // The drag lasts from 0.2 s to 0.5 s. Quitting at 0.36 s makes frame 22, at 0.35 s, the last
    // one: 0.15 s of 0.3 s is half the drag, hence half of 75.
    const fs::path halfway = write("halfway.txt", "0.2 drag 0.34375 0.6944 0.578125 0.6944 0.3\n0.36 quit\n");
    const RunResult done = run(probe() + fmt::format(" --script \"{}\" --dump Canvas/Volume:Slider", script.string()));
    const RunResult partway =
        run(probe() + fmt::format(" --script \"{}\" --dump Canvas/Volume:Slider", halfway.string()), "partway");
    ASSERT_EQ(done.exitCode, 0) << done.err;
    const auto value = [](const RunResult& r) {
        return r.summary()["dump"]["Canvas/Volume:Slider"]["components"][0]["fields"]["value"].get<float>();
    };
    EXPECT_NEAR(value(done), 75.0f, 0.5f);
    EXPECT_NEAR(value(partway), 37.5f, 0.5f);  // half the time (moved before frame 22, at 0.35 s): half the way
}

TEST_F(Automation, DumpShowsObjectsComponentsAndRunStateWithoutSideEffects) {
    const RunResult r =
        run(probe() +
            " --frames 3 --dump Crate --dump Crate:BoxCollider --dump Canvas/Nope --dump Crate:host.Image "
            "--dump GameSettings --dump TankGame --dump player");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json dump = r.summary()["dump"];
    const json crate = dump["Crate"];
    // JSON numbers compare by value, so integers here match floats in the dump, but without
    // tolerance: the game has to print exactly these values.
    EXPECT_EQ(crate["position"], json::parse("[1, 2, 3]"));
    EXPECT_EQ(crate["rotation"], json::parse("[0, 90, 0]"));
    EXPECT_EQ(crate["layer"], 10);
    EXPECT_EQ(crate["tag"], "WorldElement");
    EXPECT_EQ(crate["active"], true);
    const json box = dump["Crate:BoxCollider"]["components"];
    ASSERT_EQ(box.size(), 1u);
    // The request used the short name BoxCollider, while the answer gives the full registered
    // type.
    EXPECT_EQ(box[0]["type"], "host.BoxCollider");
    EXPECT_EQ(box[0]["fields"]["size"], json::parse("[2, 1, 0.5]"));
    // A dump that finds nothing puts an error in its own entry and leaves the exit code at 0,
    // unlike a script action that finds nothing, which ends the run with 3.
    EXPECT_EQ(dump["Canvas/Nope"]["error"], "no object at Canvas/Nope");
    EXPECT_EQ(dump["Crate:host.Image"]["error"], "Crate has no host.Image component");
    EXPECT_EQ(dump["GameSettings"]["money"], 1500);
    EXPECT_EQ(dump["GameSettings"]["nickname"], nullptr);  // a read would make one up and store it
    EXPECT_EQ(dump["TankGame"]["PlayerScore"], 0);
    EXPECT_EQ(dump["player"], nullptr);  // no player's tank in this scene
    EXPECT_TRUE(r.events("pref").empty());
}

TEST_F(Automation, BadSceneFileFailsWithTheContentMessage) {
    const fs::path bad = kFixtures / "BadComponent.json";
    const RunResult r = run(fmt::format("--scene-file \"{}\"", bad.string()));
    EXPECT_EQ(r.exitCode, 2);
    // The message must name the file, then the place inside it as a JSON pointer, then what was
    // expected and found. Searching for it allows other text around it on stderr.
    EXPECT_NE(r.err.find(bad.string() + ": /objects/0/components/0/type: expected a registered component type, got "
                                        "the string \"host.NoSuchCollider\""),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "");  // no summary: nothing ran
}

// Each bad line stops the run before it starts, naming the file and line and what was expected.
TEST_F(Automation, BadScriptLinesFailBeforeTheRun) {
    const struct {
        const char* line;
        const char* expected;
    } cases[] = {
        {"1 clik Canvas/FireButton",
         "expected a verb (click, press, move, release, drag, key, text, shot, quit), got \"clik\""},
        {"soon click Canvas/FireButton", "expected a time in seconds or @N for frame N, got \"soon\""},
        {"-1 quit", "expected a time of 0 s or later, got -1"},
        {"@0 quit", "expected a frame number @N (N from 1), got \"@0\""},
        {"1 click", "expected the path of the UI object to click"},
        {"1 click \"Canvas/Fire Button", "expected a closing \" for the quoted word"},
        {"1 press 0.5", "expected a y coordinate (0..1 from the top)"},
        {"1 move 1.5 0.5", "expected an x coordinate (0..1 from the left) in 0..1, got 1.5"},
        {"1 drag 0 0 1 1 0", "expected a drag duration above 0 s, got 0"},
        {"1 key Spcae down", "expected a key name such as W, Space, Enter, Left, F3, Num1; got \"Spcae\""},
        {"1 key Space pressed", "expected down or up after the key name, got \"pressed\""},
        {"1 quit now", "expected the end of the line after quit, got \"now\""},
        {"1 finger 12 press 0.5 0.5", "expected a finger number 0..9, got 12"},
        {"1 finger 1 click Canvas/Fire", "expected press, move or release after the finger number, got \"click\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The bad line is always the third, after a comment and a valid key press. The ":3:"
        // expected below thus shows that comment lines count towards the line number, and the
        // empty trace that the valid line was not carried out first.
        const fs::path script = write("bad.txt", fmt::format("# a good line first\n0.1 key W down\n{}\n", c.line));
        const RunResult r = run(probe() + fmt::format(" --script \"{}\"", script.string()));
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(fmt::format("{}:3: {}", script.string(), c.expected)), std::string::npos) << r.err;
        EXPECT_TRUE(r.trace.empty());  // not even the scene was read
    }
}

// Inputs that could hang, swamp or abort the game: each is refused with a clear message (exit 2)
// or handled (exit 0), and never hangs; limits at exactly the limit pass, one byte over fail.
TEST_F(Automation, BoundedInputsGetAClearAnswerAndNeverHang) {
    constexpr std::size_t kFileLimit = 1024 * 1024, kLineLimit = 4096;
    // A script of `bytes` bytes: a quit at frame 2, then comment lines of at most 4 KiB.
    const auto scriptOf = [&](const std::string& name, std::size_t bytes) {
        // The quit comes first so that a script of accepted size ends at frame 2, however much
        // padding follows.
        std::string text = "@2 quit\n";
        while (text.size() < bytes) {
            // One byte is held back for the newline, so each round adds line + 1 bytes. For
            // 1048576 bytes, 8 go to the quit line, 255 full rounds of 4097 bring the text to
            // 1044743, and a last round with line = 3832 adds the remaining 3833.
            const std::size_t line = std::min<std::size_t>(kLineLimit, bytes - text.size() - 1);
            text += "#" + std::string(line == 0 ? 0 : line - 1, 'x') + "\n";
        }
        // With just one byte left, line is 0 and the loop still adds two, "#" and a newline;
        // cutting back here keeps the size exact.
        text.resize(bytes, '\n');
        return write(name, text).string();
    };
    const std::string fifo = (dir / "fifo").string();
    // Opening a FIFO for reading normally blocks until somebody writes to it, and nobody does
    // here. A game that opened it before checking the file type would hang until the timeout and
    // return 124 instead of 2.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A nickname stored as broken UTF-8 (a damaged or foreign file), as the game's table keeps it.
    const std::string prefs = (dir / "broken.sqlite").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(prefs.c_str(), &db), SQLITE_OK);
    // Casting a blob literal to TEXT stores the raw bytes as text, as SQLite does not check that
    // they are valid UTF-8.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);"
                           "INSERT INTO prefs VALUES ('player_nickname', 'string', CAST(X'41FFFE42C3' AS TEXT));",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // "1 clik " is 7 characters, so 4090 more make 4097, one over the limit; the newline is not
    // counted. The verb is misspelt too, and the length error has to win over the verb error.
    const std::string longLine = "1 clik " + std::string(kLineLimit - 7 + 1, 'y');
    const struct Case {
        std::string name, args;
        int exitCode;
        std::string message;  // on stderr
    } cases[] = {
        {"script at the size limit", "--script \"" + scriptOf("at.txt", kFileLimit) + "\"", 0, ""},
        {"script one byte over", "--script \"" + scriptOf("over.txt", kFileLimit + 1) + "\"", 2,
         "expected a file of at most 1 MiB, got 1048577 bytes"},
        {"line at the limit",
         "--script \"" + write("line.txt", "#" + std::string(kLineLimit - 1, 'x') + "\n@2 quit\n").string() + "\"", 0,
         ""},
        {"line one byte over", "--script \"" + write("long.txt", longLine + "\n").string() + "\"", 2,
         ":1: expected a line of at most 4096 bytes, got 4097 bytes starting \"1 clik yyy"},
        {"script from a FIFO", "--script \"" + fifo + "\"", 2, "expected a regular file, got a FIFO"},
        {"script from a folder", "--script \"" + dir.string() + "\"", 2, "expected a regular file, got a folder"},
        {"script from a device", "--script /dev/zero", 2, "expected a regular file, got a device"},
        {"scene from a FIFO", "--scene-file \"" + fifo + "\"", 2, "a regular file, got a FIFO"},
        {"scene from a folder", "--scene-file \"" + dir.string() + "\"", 2, "a regular file, got a folder"},
        {"NaN frame time", "--frame-time NaN", 2, "a finite number, got NaN"},
        {"infinite frame time", "--frame-time inf", 2, "a finite number, got inf"},
        {"NaN dpi", "--dpi nan", 2, "a finite number, got nan"},
        {"a bad option", "--frames many", 2, "--frames"},
        {"unknown tank", "--tank \"Tank_player (99)\"", 2, "unknown tank 'Tank_player (99)' (--tank: one of "},
        {"unknown battlefield", "--world Moon --battles 1", 2, "unknown battlefield 'Moon' (--world: one of "},
        {"broken UTF-8 in a script line",
         "--script \"" + write("utf8.txt", "0.1 click Canvas/\xff\xfe\xc3\n0.4 quit\n").string() + "\"", 3, ""},
        {"broken UTF-8 in the stored nickname", "--prefs \"" + prefs + "\" --frames 2 --dump GameSettings", 0, ""},
        {"a trace that cannot be written", "--trace /dev/full --frames 30", 2,
         "cannot write the trace file /dev/full: No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The probe scene is added only where a case names neither a scene file nor a battlefield
        // of its own.
        const bool ownScene =
            c.args.find("--scene-file") != std::string::npos || c.args.find("--world") != std::string::npos;
        const RunResult r = run((ownScene ? "" : probe() + " ") + c.args, "case");
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.substr(0, 2000);
        // Cases with an empty message pass here whatever stderr holds, since an empty string is
        // found at position 0.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err.substr(0, 2000);
        // Holds for accepted cases as well. A message that repeated the whole 4097-byte line would
        // already be too long.
        EXPECT_LT(r.err.size(), 2000u) << "a refusal quotes little of the input";
        // Codes 0 and 3 mean the game ran, so it owes a summary that parses. This matters most for
        // the broken UTF-8 cases, where copying the bytes unchanged into the output would make it
        // invalid JSON.
        if (c.exitCode != 2) {
            EXPECT_NO_THROW(r.summary()) << r.out;
        }
    }
}

TEST_F(Automation, ActionsThatCannotBeDoneAreReportedAndFailTheRun) {
    // Line 3 offers alternatives: the first that is there is clicked, and is no problem.
    const fs::path script =
        write("missing.txt",
              "0.1 click Canvas/NoSuchButton\n0.2 text Crate hello\n"
              "0.3 click Canvas/Gone|Canvas/FireButton\n0.4 click Canvas/Gone|Canvas/Away\n0.5 quit\n");
    const RunResult r = run(probe() + fmt::format(" --script \"{}\"", script.string()));
    EXPECT_EQ(r.exitCode, 3);
    const json problems = r.summary()["scriptProblems"];
    ASSERT_EQ(problems.size(), 3u) << r.out;
    EXPECT_EQ(problems[0], "script line 1: click: no object at Canvas/NoSuchButton");
    EXPECT_EQ(problems[1], "script line 2: text: Crate has no InputField");
    // When none of the alternatives is found, that is one problem for the line, quoting the whole
    // list, not one for each path.
    EXPECT_EQ(problems[2], "script line 4: click: no object at Canvas/Gone|Canvas/Away");
    bool clickedTheAlternative = false;
    // Looks through all script events by line number, so the check does not depend on how many
    // events the other lines leave in the trace.
    for (const json& e : r.events("script"))
        clickedTheAlternative |= e["line"] == 3 && e["target"] == "Canvas/FireButton";
    EXPECT_TRUE(clickedTheAlternative) << r.out;
}

}  // namespace
