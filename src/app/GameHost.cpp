/*
 * Runs the game from the parsed options as a headless run, a window run or the playback of a
 * replay. run() sets up the platform, opens the trace, builds a GameWorld, loads the first scene
 * and enters the headless or the window loop, where each frame passes beforeFrame() and then
 * tick(). script_, inputFeed_ and recorder_ belong to the current game_, while window_ outlives
 * the worlds shown in it. The exit code tells the result: 1 when no window opens, kBadInput for
 * bad options or files, kScriptProblems when only the script went wrong.
 */
#include "GameHost.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/DataPaths.h"
#include "app/DebugOverlay.h"
#include "app/GameWorld.h"
#include "app/ReplayLibrary.h"
#include "app/ReplayPlayback.h"
#include "app/ReplayRecorder.h"
#include "app/ReplaySetup.h"
#include "app/ReplayViewer.h"
#include "app/SceneDump.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/TraceFile.h"
#include "assets/AssetWarmup.h"
#include "host/content/AssetCache.h"
#include "host/content/ComponentRegistry.h"
#include "host/content/SceneManager.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/platform/Analytics.h"
#include "host/platform/LogSetup.h"
#include "host/platform/PointerState.h"
#include "host/platform/Preferences.h"
#include "host/platform/QuitRequest.h"
#include "host/platform/ReplayRequest.h"
#include "host/platform/UserPaths.h"
#include "host/render/FramePacer.h"
#include "host/render/QualitySettings.h"
#include "host/render/RenderSystem.h"
#include "host/render/Screen.h"
#include "host/render/Window.h"
#include "host/ui/Canvas.h"
#include "host/ui/InputFeed.h"
#include "host/ui/UiSystem.h"
#include "menu/MainMenuSelection.h"
#include "settings/DeviceQualitySetting.h"
#include "state/GameControl.h"
#include "state/GameSettings.h"
#include "state/PlayerOptions.h"
#include "state/TankGame.h"

GameHost::GameHost(AppOptions options) : options_(std::move(options)) {}

GameHost::~GameHost() {
    // The world's objects reach the services and the window's GL context while they go; the
    // trace stays open to the end.
    script_.reset();
    inputFeed_.reset();
    game_.reset();
    window_.reset();
}

int GameHost::run() {
    setUpPlatform();
    if (!options_.replay.empty()) {
        // A replay takes its own path through its own setup; a trace that broke on the way
        // overrides the result.
        const int code = runReplay();
        return traceFailed() ? kBadInput : code;
    }
    // Needs the content folder setUpPlatform() has just chosen, and stops a bad choice before a
    // window opens.
    if (const auto code = checkContentChoices(options_)) return *code;
    if (!openTrace()) return kBadInput;
    // Bad script lines stop the run before anything is loaded.
    std::optional<Script> script;
    if (!options_.script.empty()) {
        std::string error;
        script = Script::load(options_.script, error);
        if (!script) {
            std::fprintf(stderr, "tankbattle: %s\n", error.c_str());
            return kBadInput;
        }
    }
    if (!setUpWorld()) return 1;
    startRecording();
    if (recorder_ && !options_.sceneFile.empty()) recorder_->startedFromFile(options_.sceneFile);
    // As if chosen in the menu: the battle started here and the menu both see it.
    if (const int level = options_.difficultyLevel()) MainMenuSelection::applyDifficulty(level);
    // Has to come before the scene loads, so that the battle starts with this tank; without --tank
    // the settings keep theirs.
    if (Quorvan::GameSettings* settings = Quorvan::GameSettings::instance(); settings && !options_.tank.empty())
        settings->currentTankName(options_.tank);
    if (!loadStartScene()) return kBadInput;
    if (script) script_ = std::make_unique<ScriptRunner>(std::move(*script), *game_, window_ != nullptr);
    const int code = options_.headless ? runHeadless() : runWindow();
    // Ends the recording while the world that holds the recorder still exists.
    if (recorder_) recorder_->finish();
    if (traceFailed()) return kBadInput;
    // The trace is judged first, so a run with both a broken trace and script problems returns
    // kBadInput.
    if (code == 0 && script_ && !script_->problems().empty()) return kScriptProblems;
    return code;
}

void GameHost::setUpPlatform() {
    // The override comes first because the default preferences, the analytics outbox and the cache
    // folder below are found under this root.
    if (!options_.dataDir.empty()) host::UserPaths::setOverrideRoot(options_.dataDir);
    host::LogSetup::configure(options_.headless ? host::LogSetup::quietOptions() : host::LogSetup::appOptions());
    DataPaths::useContent(options_.content);
    if (options_.prefs.empty()) {
        host::Preferences::openDefault();
    } else {
        host::Preferences::open(options_.prefs);
    }
    Quorvan::PlayerOptions::applyStored();
    host::Analytics::openDefault();
    // Sounds and textures made in code are kept between runs; headless runs make none.
    if (!options_.headless) host::AssetCache::setShared(host::UserPaths::cacheDir() / "assets");
    registerGameWorldTypes();
}

bool GameHost::traceFailed() const {
    // This also prints the message, so run() calls it once, at the end of a run; during the frames
    // beforeFrame() looks at error() itself.
    if (!trace_ || trace_->error().empty()) return false;
    std::fprintf(stderr, "tankbattle: cannot write the trace file %s: %s\n", options_.trace.c_str(),
                 trace_->error().c_str());
    return true;
}

bool GameHost::openTrace() {
    // No trace asked for is a success that leaves trace_ null, which is why the other methods test
    // the pointer.
    if (options_.trace.empty()) return true;
    std::string error;
    trace_ = TraceFile::open(options_.trace, error);
    if (!trace_) {
        std::fprintf(stderr, "tankbattle: cannot write the trace file %s: %s\n", options_.trace.c_str(), error.c_str());
        return false;
    }
    return true;
}

// With --record the replay goes to the named file in either mode. Without it a window run saves
// into the data folder and keeps the path in lastReplay_ for watchLastBattle(), and a headless run
// leaves recorder_ null. The recorder is a service of the world and recorder_ merely points at it,
// so each new game_ needs this call again.
void GameHost::startRecording() {
    if (!options_.record.empty()) {
        recorder_ = &game_->world().addService<ReplayRecorder>(*game_, [file = options_.record](Replay replay) {
            std::string error;
            if (!ReplayFile::write(file, replay, error)) host::log::warning("replay not written: {}", error);
        });
    } else if (!options_.headless) {
        recorder_ = &game_->world().addService<ReplayRecorder>(
            *game_, [this](Replay replay) { lastReplay_ = ReplayLibrary::inDataFolder().save(std::move(replay)); });
    }
}

void GameHost::tick(float dt) {
    // The recorder brackets the tick: it gets dt before the world changes and looks again
    // afterwards. Both loops advance the world through here, so a frame ticked elsewhere would be
    // missing from the replay.
    if (recorder_) recorder_->beforeTick(dt);
    game_->world().tick(dt);
    if (recorder_) recorder_->afterTick();
}

bool GameHost::setUpWorld() {
    if (!options_.headless) {
        host::WindowSettings settings;
        settings.width = options_.width;
        settings.height = options_.height;
        settings.fullscreen = options_.fullscreen;
        // Opened before the world is built, because buildWorld() hands window_ on; in a headless
        // run that pointer stays null.
        window_ = host::Window::open(settings);
        if (!window_) {
            std::fprintf(stderr, "tankbattle: cannot open a window (try --headless, or run under xvfb-run)\n");
            return false;
        }
    }
    buildWorld(options_.seed);
    if (window_) DeviceQualitySetting::ensure(game_->render().device());
    host::FramePacer::setFrameCap(Quorvan::PlayerOptions::frameCap());
    // Set after the device's own quality step, so that the level asked for on the command line is
    // the last one set.
    if (options_.quality >= 0) host::QualitySettings::setLevel(options_.quality);
    if (options_.dpi > 0) host::Screen::forceDpi(options_.dpi);
    return true;
}

void GameHost::buildWorld(std::uint64_t seed) {
    GameWorldOptions worldOptions;
    worldOptions.seed = seed;
    worldOptions.window = window_.get();
    worldOptions.soundDevice = !options_.headless;
    game_ = makeGameWorld(worldOptions);
    const host::UiServices& ui = game_->ui();
    // Headless, the UI is laid out for the window size the options name, as the window would be.
    ui.ui.setScreenSize({static_cast<float>(options_.width), static_cast<float>(options_.height)});
    if (window_) {
        // The drawable size is in pixels and can exceed the window size: a 1280 by 720 window on a
        // display of scale 2 gives 2560 by 1440, which replaces the size set above.
        const auto size = window_->drawableSize();
        ui.ui.setScreenSize({static_cast<float>(size.x), static_cast<float>(size.y)});
        // The feed is bound to this world's input and event objects, so every new game_ needs a
        // new feed. updateInputWindowSize() uses it and must come after.
        inputFeed_ = std::make_unique<host::InputFeed>(ui.input, ui.events);
        updateInputWindowSize();
        host::InputFeed::followPointerState(host::PointerState::instance());
    }
}

// Lends the window to a replay of the battle just played, then starts a new world at the menu.
// True tells runWindow() to go on, false that a quit was requested. If the replay cannot be
// loaded, that is logged and the present world simply continues.
bool GameHost::watchLastBattle() {
    // Comes first because lastReplay_ is filled by the recorder's save callback.
    recorder_->finish();
    std::string error;
    std::optional<Replay> replay;
    if (lastReplay_.empty()) {
        error = "this battle could not be kept";
    } else {
        replay = ReplayPlayback::load(lastReplay_, error);
    }
    if (!replay) {
        host::log::warning("replay: cannot watch the last battle: {}", error);
        return true;
    }
    host::log::info("replay: watching {}", lastReplay_.string());
    // What belongs to the old world goes before it: the script and the feed refer to it, and
    // recorder_ would be left pointing at a destroyed service. Frames after the replay run without
    // a script.
    script_.reset();
    inputFeed_.reset();
    recorder_ = nullptr;
    game_.reset();
    {
        // The block ends the viewer, and with it its hold on the window, before buildWorld() makes
        // the next world.
        ReplayViewer viewer(std::move(*replay), *window_, [this] { return viewerWorld(); });
        if (!viewer.run(error)) host::log::warning("replay: {}", error);
        // Closing the window during the replay means leaving the game; the request makes the
        // return value below false.
        if (viewer.windowClosed()) host::QuitRequest::requestQuit();
    }
    // Back to the player's own store and outbox, and to the menu in a new world.
    if (options_.prefs.empty()) {
        host::Preferences::openDefault();
    } else {
        host::Preferences::open(options_.prefs);
    }
    host::Analytics::openDefault();
    // This state outlives the world, so the replayed battle's score and money would otherwise show
    // up in the new one.
    GameControl::resetInstance();
    TankGame::PlayerScore = 0;
    TankGame::EarnedMoney = 0;
    buildWorld(options_.seed);
    // Must follow buildWorld(), since the recorder is added to the new world.
    startRecording();
    game_->scenes().loadScene("Menu");
    return !host::QuitRequest::quitRequested();
}

// Makes a world for ReplayViewer, which receives it as its own; game_ is not touched. The --seed
// value is not passed on.
std::unique_ptr<GameWorld> GameHost::viewerWorld() {
    GameWorldOptions worldOptions;
    worldOptions.window = window_.get();
    worldOptions.soundDevice = true;
    std::unique_ptr<GameWorld> game = makeGameWorld(worldOptions);
    const auto size = window_->drawableSize();
    game->ui().ui.setScreenSize({static_cast<float>(size.x), static_cast<float>(size.y)});
    return game;
}

bool GameHost::loadStartScene() {
    host::SceneManager& scenes = game_->scenes();
    // The parser refuses --scene together with --scene-file, so the order of these two cases hides
    // no choice.
    if (!options_.sceneFile.empty()) {
        if (scenes.loadSceneFile(options_.sceneFile)) return true;
        std::fprintf(stderr, "tankbattle: cannot load the scene file '%s': %s\n", options_.sceneFile.c_str(),
                     scenes.lastError().describe().c_str());
        return false;
    }
    std::string scene = options_.scene;
    if (scene.empty()) scene = options_.headless ? kHeadlessStartScene : kWindowStartScene;
    if (!scenes.loadScene(scene)) {
        std::fprintf(stderr, "tankbattle: cannot load scene '%s': %s\n", scene.c_str(),
                     scenes.lastError().describe().c_str());
        return false;
    }
    return true;
}

RunSummary GameHost::summary(long frames) const {
    RunSummary s;
    s.scene = game_->world().activeSceneName();
    s.frames = frames;
    s.gameTime = game_->world().clock().time;
    s.events = host::Analytics::instance().sentEvents();
    s.score = TankGame::PlayerScore;
    s.earnedMoney = TankGame::EarnedMoney;
    // Keyed by the request text, so naming the same object twice gives one entry.
    for (const std::string& request : options_.dumps) s.dump[request] = dumpRequest(game_->world(), request);
    if (script_) s.scriptProblems = script_->problems();
    return s;
}

// A trace that cannot be written ends the run. Canvases created during the last frame (a
// result page's, a new scene's) go off too.
bool GameHost::beforeFrame(long frame) {
    if (trace_ && !trace_->error().empty()) return false;
    if (options_.noHud) {
        for (host::Canvas* canvas : game_->world().findAll<host::Canvas>())
            if (canvas->renderMode == host::Canvas::RenderMode::ScreenSpaceOverlay && canvas->enabled())
                canvas->setEnabled(false);
    }
    // False ends the loop before the tick. The script acts first so that its input is in place for
    // this frame.
    return !script_ || script_->beforeFrame(frame);
}

int GameHost::runHeadless() {
    // With --frames 300 the run lasts 300 frames even if the battle ends earlier; without it the
    // first outcome or maxFrames stops the loop.
    const long limit = options_.frames.value_or(options_.maxFrames);
    const bool untilEnd = !options_.frames.has_value();
    long frames = 0;
    while (frames < limit && !host::QuitRequest::quitRequested()) {
        // frames counts finished ticks, so the coming frame has number frames + 1 and the first
        // one is 1. A stop here leaves that frame out of the summary.
        if (!beforeFrame(frames + 1)) break;
        tick(options_.frameTime);
        ++frames;
        if (untilEnd && RunSummary::outcomeOf(host::Analytics::instance().sentEvents())) break;
    }
    std::printf("%s\n", summary(frames).toJson().c_str());
    std::fflush(stdout);
    return 0;
}

void GameHost::updateInputWindowSize() {
    const auto size = window_->size();
    const auto drawable = window_->drawableSize();
    // Both sizes are needed because SDL reports the pointer in window units while the UI is laid
    // out in drawable pixels.
    inputFeed_->setWindowSize({static_cast<float>(size.x), static_cast<float>(size.y)},
                              {static_cast<float>(drawable.x), static_cast<float>(drawable.y)});
}

bool GameHost::pumpEvents() {
    SDL_Event event;
    bool keepGoing = true;
    // The queue is emptied even after a request to stop; keepGoing only gathers the answer.
    while (SDL_PollEvent(&event)) {
        if (window_->handleEvent(&event)) keepGoing = false;
        // Repeats of a held key are skipped, or holding F11 or F3 would switch back and forth.
        if (event.type == SDL_KEYDOWN && !event.key.repeat) {
            if (event.key.keysym.sym == SDLK_ESCAPE) keepGoing = false;
            if (event.key.keysym.sym == SDLK_F11) window_->toggleFullscreen();
            if (event.key.keysym.sym == SDLK_F3) game_->debugOverlay().toggle();
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            const auto drawable = window_->drawableSize();
            game_->ui().ui.setScreenSize({static_cast<float>(drawable.x), static_cast<float>(drawable.y)});
        }
        inputFeed_->handle(event);
        // Later events of this batch convert pointer positions with the new size.
        if (event.type == SDL_WINDOWEVENT) updateInputWindowSize();
    }
    inputFeed_->applyTextInput();
    return keepGoing;
}

int GameHost::runWindow() {
    auto& render = game_->render();
    host::FramePacer pacer;
    AssetWarmup warmup;
    constexpr double kWarmupPerFrame = 0.004;  // s, of a 16.7 ms frame the intro hardly uses
    long frames = 0;
    float dt = 1.0f / 60;  // s, the first frame's
    for (;;) {
        if (!pumpEvents() || host::QuitRequest::quitRequested()) break;
        if (!beforeFrame(frames + 1)) break;
        // With --frames 3 this is true while frames is still 2, so the screenshot is requested
        // before the tick of the frame it shows.
        const bool lastFrame = options_.frames && frames + 1 >= *options_.frames;
        if (lastFrame && !options_.screenshot.empty()) render.requestScreenshot(options_.screenshot);
        tick(dt);
        ++frames;
        if (lastFrame) break;
        // take() stands first so that the request is used up even when there is no recorder to
        // serve it.
        if (host::ReplayRequest::take() && recorder_ && !watchLastBattle()) break;
        if (!warmup.done()) warmup.step(kWarmupPerFrame);
        // A given frame count runs at the headless frame time, so its screenshot is repeatable;
        // else frames take the real time since the last one, held to the target frame rate, and a
        // stalled frame (a drag of the window, a breakpoint) counts as at most 0.1 s.
        const float real = pacer.wait(options_.frames ? 0 : game_->world().clock().targetFrameRate);
        // A stall of 0.5 s goes on as 0.1, while with --frames the measured time is ignored.
        dt = options_.frames ? 1.0f / 60 : ReplayFile::windowFrameTime(std::min(real, 0.1f));
    }
    host::log::info("quit after {} frames", frames);
    // Unlike a headless run, a window run prints its summary only when --dump asks for something.
    if (!options_.dumps.empty()) {
        std::printf("%s\n", summary(frames).toJson().c_str());
        std::fflush(stdout);
    }
    return 0;
}

int GameHost::runReplay() {
    std::string error;
    // Loaded before the stores are reset or a window opens, so an unreadable replay ends with just
    // the message.
    std::optional<Replay> replay = ReplayPlayback::load(options_.replay, error);
    if (!replay) {
        std::fprintf(stderr, "tankbattle: cannot play the replay %s: %s\n", options_.replay.c_str(), error.c_str());
        return kBadInput;
    }
    // A playback stores nothing and reports nothing: memory-only preferences and analytics,
    // holding what the battle read from the player's.
    host::Preferences::reset();
    host::Analytics::reset();
    // Has to read the setup before the replay is moved away below, and before a world is built
    // that may look at the stored values.
    ReplaySetup::applyStored(replay->setup);
    if (!openTrace()) return kBadInput;
    if (!setUpWorld()) return 1;
    if (!options_.headless) {
        // The viewer makes a world for each start from the beginning (seeking back).
        game_.reset();
        ReplayViewer viewer(std::move(*replay), *window_, [this] { return viewerWorld(); });
        viewer.startWith(options_.replayView);
        // The frame count and screenshot are handed over because the viewer runs its own loop in
        // place of runWindow().
        if (!viewer.run(error, options_.frames, options_.screenshot)) {
            std::fprintf(stderr, "tankbattle: cannot play the replay %s: %s\n", options_.replay.c_str(), error.c_str());
            return kBadInput;
        }
        return 0;
    }
    // Headless playback uses the world setUpWorld() made and advances it with step() instead of
    // tick(). beforeFrame() is not called here, so the loop tests for a broken trace itself.
    ReplayPlayback playback(std::move(*replay), *game_);
    if (!playback.start(error)) {
        std::fprintf(stderr, "tankbattle: cannot play the replay %s: %s\n", options_.replay.c_str(), error.c_str());
        return kBadInput;
    }
    long frames = 0;
    while (!playback.finished() && !(trace_ && !trace_->error().empty())) {
        playback.step();
        ++frames;
    }
    std::printf("%s\n", summary(frames).toJson().c_str());
    std::fflush(stdout);
    return 0;
}
