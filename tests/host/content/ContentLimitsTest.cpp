// Files that ask too much of the machine (numbers beyond a double, deep nesting, runaway
// template expansion, huge files) and error lines about hostile values: each ends in a content
// error that names the file, the place and the limit, and the running scene goes on.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "TestComponents.h"
#include "host/content/DataAssets.h"
#include "host/platform/LogCapture.h"

namespace contenttest {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;  // content-relative path -> text

// A content folder written for one case.
class ScratchContent final {
public:
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for the cases within one process. The files are written before the root is set, so the
    // content system never looks at a half-filled folder.
    explicit ScratchContent(const Files& files) {
        static int counter = 0;
        root_ = fs::temp_directory_path() /
                ("tb-content-limits-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root_);
        for (const auto& [path, text] : files) write(path, text);
        host::ContentRoot::set(root_);
    }
    // The root is reset before the folder goes, so the content system is not left pointing at a
    // deleted path. The error_code overload keeps a failed removal from throwing out of a
    // destructor.
    ~ScratchContent() {
        host::ContentRoot::reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void write(const std::string& path, const std::string& text) const {
        fs::create_directories((root_ / path).parent_path());
        // The temporary stream closes at the end of the statement, so the whole text is written
        // before the caller loads it. Truncating lets a test replace a file it wrote earlier.
        std::ofstream(root_ / path, std::ios::binary | std::ios::trunc) << text;
    }

private:
    fs::path root_;
};

std::string repeat(const std::string& text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
}

std::string probeScene(const std::string& fields) {
    return R"({"objects": [{"name": "P", "components": [{"type": "Test.Probe", "fields": )" + fields + "}]}]}";
}

// templates/Chain<i>.json: `levels` nested objects whose innermost uses Chain<i+1>; the last is plain.
Files objectChain(int templates, int levels) {
    // The scene holds a single use of Chain0, so Chain0 is the first use in the chain and Chain31
    // the thirty-second.
    Files files{{"scenes/Limit.json", R"({"objects": [{"template": "Chain0"}]})"}};
    for (int t = 0; t < templates; ++t) {
        const std::string inner =
            t + 1 < templates ? R"({"template": "Chain)" + std::to_string(t + 1) + R"("})" : R"({"name": "Leaf"})";
        std::string text = inner;
        // Each pass wraps the text in one more parent. With 30 levels a template adds 30 objects
        // before the next one takes over, so Chain0 to Chain7 fill levels 1 to 240 and the root of
        // Chain8 is level 241. Sixteen children further down is level 257, the first past 256,
        // which is the pointer the case expects. With 0 levels a file is nothing but the use of
        // the next template, so the limit on nested uses is met first: in Chain31 the 33rd use is
        // refused.
        for (int l = 0; l < levels; ++l) text = R"({"name": "L", "children": [)" + text + "]}";
        files["templates/Chain" + std::to_string(t) + ".json"] = text;
    }
    return files;
}

// Eight small templates, each using the next one ten times: 10^8 objects if nothing stopped it.
Files expansionBomb() {
    // The nesting is only eight templates deep, well within both depth limits, so the limit on the
    // object count is the one that has to stop this load.
    Files files{{"scenes/Limit.json", R"({"objects": [{"template": "Bomb0"}]})"}};
    for (int t = 0; t < 8; ++t) {
        std::string children;
        for (int i = 0; i < 10; ++i)
            children += (i ? "," : "") +
                        (t < 7 ? R"({"template": "Bomb)" + std::to_string(t + 1) + R"("})" : std::string("{}"));
        files["templates/Bomb" + std::to_string(t) + ".json"] = R"({"children": [)" + children + "]}";
    }
    return files;
}

struct LimitCase {
    const char* name;
    // A function rather than a ready map, so the text of a case, over 9 MB for the largest, is
    // built only when its turn comes and is freed with it.
    std::function<Files()> files;
    // Where the error is expected, which is a template's own file when the bad value sits there
    // and not in the scene.
    const char* file;
    int line;  // 0: not a syntax-level error
    // Compared only when line is 0; the syntax-level cases are located by their line instead.
    const char* pointer;
    const char* expected;  // a part of the message
};

const LimitCase kLimitCases[] = {
    {"NumberBeyondADouble",
     [] {
         return Files{{"scenes/Limit.json", "{\"objects\": [\n  {\"position\": [0, 1e400, 0]}]}"}};
     },
     "scenes/Limit.json", 2, "", "a number that fits a double (number overflow parsing '1e400')"},
    {"NegativeNumberBeyondADouble",
     [] {
         // The lowest finite double is about -1.8e308, so this overflows on the negative side.
         return Files{{"scenes/Limit.json", probeScene(R"({"speed": -2e308})")}};
     },
     "scenes/Limit.json", 1, "", "a number that fits a double"},
    {"NumberBeyondADoubleInATemplate",
     [] {
         return Files{{"scenes/Limit.json", R"({"objects": [{"template": "Big"}]})"},
                      {"templates/Big.json", R"({"position": [1e999, 0, 0]})"}};
     },
     "templates/Big.json", 1, "", "a number that fits a double"},
    {"JsonTooDeep",
     [] {
         return Files{{"scenes/Limit.json", probeScene(R"({"numbers": )" + repeat("[", 300) + repeat("]", 300) + "}")}};
     },
     "scenes/Limit.json", 1, "", "JSON nested at most 256 arrays and objects deep"},
    {"ObjectsTooDeepThroughTemplates", [] { return objectChain(10, 30); }, "templates/Chain8.json", 0,
     "/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/"
     "children/0/children/0/children/0/children/0/children/0/children/0",
     "objects nested at most 256 levels deep"},
    {"TemplatesNestedTooDeep", [] { return objectChain(40, 0); }, "templates/Chain31.json", 0, "/template",
     "templates nested at most 32 uses deep"},
    {"TemplateExpansionBomb", expansionBomb, "templates/Bomb5.json", 0, "/children/9",
     "at most 200000 objects in one load"},
    {"FileTooLarge",
     [] {
         // 9 << 20 is 9437184 characters, and the scene text around them adds too little to change
         // the leading 9437 that the message must show. The limit of 8 MiB is 8388608 bytes.
         return Files{{"scenes/Limit.json", probeScene(R"({"label": ")" + std::string(9 << 20, 'x') + "\"}")}};
     },
     "scenes/Limit.json", 0, "", "a file of at most 8 MiB, got 9437"},
};

TEST(ContentLimits, FilesBeyondALimitFailWithWhereAndWhichLimitAndTheSceneRunsOn) {
    registerTypes();
    for (const LimitCase& c : kLimitCases) {
        SCOPED_TRACE(c.name);
        ScratchContent content(c.files());
        // Written after the case's own files, so that a good scene always stands beside the bad
        // one.
        content.write("scenes/Base.json", R"({"objects": [{"name": "Keeper"}]})");
        host::World world{7};
        auto& scenes = world.addService<host::SceneManager>(world);
        ASSERT_TRUE(scenes.loadScene("Base"));
        // The tick puts Base in place, so there is a running scene for the failed load to leave
        // alone.
        world.tick(0.02f);
        EXPECT_FALSE(scenes.loadScene("Limit"));
        const host::ContentError& e = scenes.lastError();
        EXPECT_EQ(e.file, c.file);
        EXPECT_EQ(e.line, c.line);
        if (c.line == 0) {
            EXPECT_EQ(e.pointer, c.pointer);
        }
        EXPECT_NE(e.expected.find(c.expected), std::string::npos) << e.expected;
        // Another tick after the failure: if the refused load had queued a swap, it would happen
        // here and Keeper would be gone.
        world.tick(0.02f);
        EXPECT_EQ(scenes.activeSceneName(), "Base");
        ASSERT_EQ(world.roots().size(), 1u);
        EXPECT_EQ(world.roots().front()->name(), "Keeper");
    }
}

// Bad values are quoted short and printable: a 2 MB string, NUL bytes and line breaks.
TEST(ContentLimits, ErrorLinesCutLongValuesAndEscapeControlCharacters) {
    registerTypes();
    const std::string huge(2000000, 'q');
    // In the raw string literals the backslash escapes reach the JSON parser as text, and the
    // parser turns them into a real NUL, line break and escape character. The long text is tried
    // both as a value and as a field name, since an error may quote either.
    ScratchContent content(Files{{"scenes/Long.json", probeScene(R"({"speed": ")" + huge + "\"}")},
                                 {"scenes/Nul.json", probeScene(R"({"speed": "a\u0000b\nc\u001b"})")},
                                 {"scenes/LongKey.json", probeScene(R"({")" + huge + R"(": 1})")}});
    host::World world{7};
    auto& scenes = world.addService<host::SceneManager>(world);
    for (const char* name : {"Long", "Nul", "LongKey"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(scenes.loadScene(name));
        const std::string line = scenes.lastError().describe();
        EXPECT_LT(line.size(), 2000u) << line.substr(0, 200);
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // count as control characters.
        EXPECT_EQ(
            std::count_if(line.begin(), line.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20; }), 0);
    }
    // lastError() now holds the failure of LongKey, the last scene of the loop, so Long is loaded
    // again before its text is checked. The quote keeps the first 80 characters and then gives the
    // full length.
    EXPECT_FALSE(scenes.loadScene("Long"));
    EXPECT_NE(scenes.lastError().describe().find("\"" + std::string(80, 'q') + "\"... (2000000 bytes)"),
              std::string::npos);
    EXPECT_FALSE(scenes.loadScene("Nul"));
    EXPECT_NE(scenes.lastError().describe().find(R"(the string "a\u0000b\nc\u001b")"), std::string::npos)
        << scenes.lastError().describe();
}

class LimitSettings final : public host::Object {
public:
    float money = 0;
    std::vector<std::vector<float>> table;
    static void reflect(host::Reflector<LimitSettings>& r) {
        r.field("money", &LimitSettings::money).field("table", &LimitSettings::table);
    }
};

// A refused data asset is reported once, not on every call, until its file changes.
TEST(ContentLimits, ARefusedDataAssetIsReportedOnceUntilItsFileChanges) {
    host::DataAssets::add<LimitSettings>("LimitSettings");
    ScratchContent content(
        Files{{"assets/LimitSettings.json", R"({"class": "LimitSettings", "fields": {"money": 1e400}})"}});
    host::LogCapture capture;
    // Every call returns null, as a game asking once a frame would see, but 600 calls may leave
    // only one line in the log.
    for (int frame = 0; frame < 600; ++frame) EXPECT_EQ(host::DataAssets::load<LimitSettings>(), nullptr);
    const auto errors = capture.texts(spdlog::level::err);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("assets/LimitSettings.json:1:"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("a number that fits a double"), std::string::npos) << errors[0];

    // The new text has a different fault, so the second log line shows that the changed file was
    // read again and not that the old error was repeated.
    content.write("assets/LimitSettings.json", R"({"class": "LimitSettings", "fields": {"table": )" +
                                                   repeat("[", 200000) + repeat("]", 200000) + "}}");
    EXPECT_EQ(host::DataAssets::load<LimitSettings>(), nullptr);
    ASSERT_EQ(capture.texts(spdlog::level::err).size(), 2u);
    EXPECT_NE(capture.texts(spdlog::level::err)[1].find("JSON nested at most 256"), std::string::npos);

    // A refusal must not stick either: once the file is good, the next call gives the object.
    content.write("assets/LimitSettings.json", R"({"class": "LimitSettings", "fields": {"money": 1500}})");
    LimitSettings* settings = host::DataAssets::load<LimitSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->money, 1500.0f);
    // The registry is shared by the whole process, so the loaded object is dropped here before
    // other tests run.
    host::DataAssets::clear();
}

}  // namespace
}  // namespace contenttest
