#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asked for.
struct AppOptions {
    bool headless = false;       // null renderer and audio, fixed frame time, JSON summary
    std::string scene;           // start scene; empty: the game's start scene
    std::string sceneFile;       // start scene read from this file instead (templates still from content)
    std::optional<long> frames;  // frames to run; headless default: until the battle ends
    std::uint64_t seed = 1;      // random seed: the same seed repeats a run
    std::string prefs;           // preferences file; empty: the user data folder
    std::string dataDir;         // user data/cache root override; empty: XDG folders
    std::string content;         // content folder; empty: the one built in
    std::string screenshot;      // PNG written after the last frame
    int width = 1280;            // window size in pixels
    int height = 720;
    bool fullscreen = false;
    int quality = -1;                 // 0..5 to force a quality level; -1 keeps the stored one
    float dpi = 0;                    // display dots per inch to lay the UI out for; 0: the display's
    float frameTime = 1.0f / 60;      // s per frame in headless runs
    long maxFrames = 60L * 60 * 10;   // headless safety stop when running until the end
    std::vector<std::string> dumps;   // object paths (or run-wide names) whose state the summary shows
    std::string script;               // timed input actions (Script.h)
    std::string trace;                // JSON lines of notable events (TraceFile.h)
    std::string record;               // write the run's battle as a replay to this file
    std::string replay;               // play this replay file instead of a run
    std::string replayView = "game";  // the viewer's first camera: "game", "follow" or "free"
    // Autoplay and balancing runs.
    bool autoplay = false;   // the bot plays the player's tank through the player's inputs
    std::string world;       // battlefield of a balancing run (a battle scene name)
    std::string difficulty;  // "Easy", "Medium" or "Hard", as the menu's choice; empty: Easy
    std::string tank;        // player tank template name; empty: the settings' tank
    int battles = 0;         // battles back to back (with --headless); 0: an ordinary run
    bool noHud = false;      // screen-space canvases off: reference frames for the HUD's coverage

    // The level `difficulty` names (1 Easy, 2 Medium, 3 Hard); 0 when none or unknown.
    int difficultyLevel() const;
    // A balancing run: battles back to back, one JSON line each, instead of one run.
    bool balancingRun() const { return headless && (battles > 0 || !world.empty()); }
};

// Parses argv; returns the exit code to stop with when the command line says to stop
// (help, bad option), none to go on.
std::optional<int> parseAppOptions(int argc, char** argv, AppOptions& options);

// Once the content folder is known: a --world the battlefield list does not hold or a --tank the
// tank catalogue does not hold prints what there is and gives exit code 2; none to go on.
std::optional<int> checkContentChoices(const AppOptions& options);
