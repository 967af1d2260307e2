/*
 * Turns the command line into a filled AppOptions and decides whether the program may go on.
 * parseAppOptions binds the options to fields, lets CLI11 parse and check single values, then
 * refuses combinations that do not fit together. checkContentChoices is a second step, because the
 * battlefield and tank lists come from content files and can be read only once the content folder
 * is chosen. Both answer with an optional exit code: none means go on, 0 means a request such as
 * --help was served, 2 means bad input.
 */
#include "AppOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "menu/Battlefields.h"
#include "state/GameDifficulty.h"
#include "tanks/TankCatalogue.h"

namespace {

// NaN passes every range check (each comparison is false) and inf is a number to the parser:
// neither may reach the clock, physics or navigation.
const CLI::Validator kFinite(
    [](std::string& text) {
        double value = 0;
        // CLI11 takes an empty string from a validator as acceptance and other text as the error,
        // so "nan" and "abc" both end here with a message while "0.5" falls through.
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value)) return "a finite number, got " + text;
        return std::string();
    },
    "FINITE");

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    // The separator is chosen before the append, while out still shows whether a name came
    // earlier: A and B give "A, B", a single name gets no comma and an empty list gives an empty
    // string.
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

}  // namespace

int AppOptions::difficultyLevel() const {
    // The match is exact, case included: "Hard" finds its level, "hard" or an empty string finds
    // none. Callers read the 0 differently: GameHost then leaves the difficulty alone,
    // BattleRunner refuses to run.
    for (const auto& [level, name] : host::EnumNames<Quorvan::GameDifficulty>::values) {
        if (difficulty == name) return static_cast<int>(level);
    }
    return 0;
}

// Fields are written in place, so an option left out keeps the struct's default, and o may be
// partly filled when an exit code comes back.
std::optional<int> parseAppOptions(int argc, char** argv, AppOptions& o) {
    CLI::App app{"Tank Battle: a single-player 3D tank battle game"};
    app.add_flag("--headless", o.headless, "Run without a window or sound; print a JSON summary line");
    auto* scene =
        app.add_option("--scene", o.scene, "Scene to start with (a file name under content/scenes, without .json)");
    app.add_option("--scene-file", o.sceneFile,
                   "Start with the scene of this JSON file (its templates and assets still come from the content "
                   "folder)")
        ->excludes(scene);
    // The field is an optional, so leaving the option out stays distinct from a count; a typed 0
    // is refused.
    app.add_option("--frames", o.frames, "Number of frames to run, then quit")->check(CLI::PositiveNumber);
    app.add_option("--seed", o.seed, "Random seed; the same seed repeats a headless run exactly");
    app.add_option("--prefs", o.prefs, "Preferences file (SQLite); created when missing");
    app.add_option("--data-dir", o.dataDir, "Folder for the log, preferences, analytics outbox and caches");
    app.add_option("--content", o.content, "Content folder (scenes, templates, assets)")->check(CLI::ExistingDirectory);
    app.add_option("--screenshot", o.screenshot, "Write the last frame to this PNG file, then quit");
    app.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(160, 7680));
    app.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(120, 4320));
    app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
    // The check runs only on a value that was typed, so the default -1 can mark "not forced"
    // although it lies outside 0..5. The 0 of dpi below works the same way.
    app.add_option("--quality", o.quality, "Graphics quality level 0..5 for this run")->check(CLI::Range(0, 5));
    app.add_option("--dpi", o.dpi, "Lay the UI out for a display of this many dots per inch (a phone: 250-450)")
        ->check(kFinite)
        ->check(CLI::Range(50.0f, 1200.0f));
    app.add_option("--frame-time", o.frameTime, "Seconds per frame in headless runs")
        ->check(kFinite)
        ->check(CLI::Range(0.001f, 0.1f));
    // The default of 36000 frames is 600 s of game time at 1/60 s a frame; with --frame-time 0.1
    // the same count lasts 3600 s.
    app.add_option("--max-frames", o.maxFrames, "Headless safety stop when no --frames is given")
        ->check(CLI::PositiveNumber);
    // expected(1) gives each --dump one value and take_all() keeps them all, so --dump player:Tank
    // --dump GameControl fills dumps with two entries.
    app.add_option("--dump", o.dumps,
                   "At the end, add the state of this object path (HUD/Clock, HUD/Clock:Type) or of GameControl, "
                   "TankGame, GameSettings or player to the summary's \"dump\"; repeatable")
        ->take_all()
        ->expected(1);
    app.add_option("--script", o.script,
                   "Play timed input from this file: 'T click PATH', 'T press X Y', 'T move X Y', 'T release', "
                   "'T drag X1 Y1 X2 Y2 D', 'T key NAME down|up', 'T text PATH STRING', 'T shot FILE', 'T quit' "
                   "(T in seconds, or @N for frame N; X, Y in 0..1 from the top left)");
    app.add_option("--trace", o.trace, "Write one JSON line per notable event (with frame and game time) to this file");
    app.add_option("--record", o.record,
                   "Write the run's battle as a replay to this file (window runs keep theirs "
                   "in the data folder's replays/ anyway)");
    app.add_option("--replay", o.replay,
                   "Play a replay file: in the window to watch, with --headless to print the battle's summary line");
    app.add_option("--replay-view", o.replayView,
                   "The replay viewer's first camera: game (the player's view), follow (behind a tank), free")
        ->check(CLI::IsMember({"game", "follow", "free"}));
    app.add_flag("--autoplay", o.autoplay, "A bot plays the player's tank through the player's own inputs");
    app.add_option("--world", o.world,
                   "Battlefield of a balancing run (with --headless): a scene of content/assets/Battlefields.json");
    // These names have to match the spellings difficultyLevel() compares with, or an accepted
    // choice would give level 0.
    app.add_option("--difficulty", o.difficulty,
                   "Difficulty of the battle (a single --scene run or a balancing run), set and stored as the menu's "
                   "choice sets it")
        ->check(CLI::IsMember({"Easy", "Medium", "Hard"}));
    app.add_option("--tank", o.tank,
                   "Player tank of the battle: a player template name of content/assets/TankCatalogue.json "
                   "(\"Tank_player (6)\")");
    app.add_option("--battles", o.battles, "Battles back to back (with --headless), one JSON line each")
        ->check(CLI::PositiveNumber);
    app.add_flag("--no-hud", o.noHud,
                 "Switch every screen-space canvas off (the world runs as with it): reference frames for measuring "
                 "the HUD's coverage");
    app.footer(
        "\nExamples:\n"
        "  tankbattle --headless --scene-file my/Arena.json --frames 60\n"
        "  tankbattle --headless --scene Battlefield --frames 300 --dump player:Tank --dump GameControl\n"
        "  tankbattle --headless --scene Battlefield --script moves.txt   (a line: 0.5 key W down)\n"
        "  tankbattle --headless --scene Battlefield --frames 600 --trace run.jsonl");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end well; every bad option is a bad input, like a bad scene.
        return app.exit(e) == 0 ? 0 : 2;
    }
    // A balancing run plays its own battles: these would be ignored, so they are refused.
    if (o.balancingRun() && (!o.sceneFile.empty() || !o.dumps.empty() || !o.script.empty() || !o.trace.empty())) {
        std::fprintf(stderr,
                     "tankbattle: --scene-file, --dump, --script and --trace are not for balancing runs "
                     "(--world, --battles)\n");
        return 2;
    }
    // balancingRun() follows from several fields together, so this test reads the filled struct
    // instead of tying single options with excludes().
    if (!o.replay.empty() && (o.balancingRun() || !o.scene.empty() || !o.sceneFile.empty() || !o.script.empty() ||
                              o.autoplay || !o.record.empty())) {
        std::fprintf(stderr,
                     "tankbattle: a replay brings its own battle and input: --replay does not go with --scene, "
                     "--scene-file, --script, --autoplay, --record or balancing runs\n");
        return 2;
    }
    return std::nullopt;
}

// Call it after DataPaths::useContent(). An empty name passes, so a caller that cannot do without
// a battlefield tests for that itself, as BattleRunner::run() does.
std::optional<int> checkContentChoices(const AppOptions& o) {
    if (!o.world.empty()) {
        const std::vector<std::string> worlds = Quorvan::Battlefields::sceneNames();
        if (std::find(worlds.begin(), worlds.end(), o.world) == worlds.end()) {
            // The string joined() returns is a temporary that lives until the whole call ends, so
            // its c_str() stays valid while fprintf reads it.
            std::fprintf(stderr, "tankbattle: unknown battlefield '%s' (--world: one of %s)\n", o.world.c_str(),
                         worlds.empty() ? "none: assets/Battlefields.json does not load" : joined(worlds).c_str());
            return 2;
        }
    }
    if (!o.tank.empty()) {
        const Quorvan::TankCatalogue* catalogue = Quorvan::TankCatalogue::instance();
        // A catalogue that did not load counts as an unknown tank, since the name cannot be looked
        // up; the message tells the two cases apart.
        if (!catalogue || !catalogue->byPlayerName(o.tank)) {
            std::fprintf(
                stderr, "tankbattle: unknown tank '%s' (--tank: one of %s)\n", o.tank.c_str(),
                catalogue ? joined(catalogue->playerNames()).c_str() : "none: assets/TankCatalogue.json does not load");
            return 2;
        }
    }
    return std::nullopt;
}
