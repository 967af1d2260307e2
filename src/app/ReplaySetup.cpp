/*
 * Carries a battle's starting state into JSON and back. capture() writes it all at once, while the
 * way back has three steps because the parts are needed at different times: applyStored() fills
 * the preferences, apply() sets the seed, screen, menu choices and run-wide state, and
 * restoreClock() sets the clock last. The key names are the contract between the two directions,
 * so a key renamed in one must be renamed in the other.
 */
#include "app/ReplaySetup.h"

#include <string>

#include "app/GameWorld.h"
#include "bot/AutoplayBot.h"
#include "host/core/World.h"
#include "host/platform/Preferences.h"
#include "host/render/Screen.h"
#include "host/ui/UiSystem.h"
#include "state/GameControl.h"
#include "state/GameSettings.h"
#include "state/PlayerOptions.h"

namespace {

// Stored values a battle reads while it runs (the drag sensitivity, the aim and layout options).
struct StoredInt {
    std::string_view key;
    int fallback;
};
// A fallback of -1 marks an option that was never stored: applyStored() skips -1, so the key stays
// unset in the playback too. The other fallbacks are real values and are written out, so a missing
// UI scale comes back as a stored 100.
constexpr StoredInt kInts[] = {
    {Quorvan::PlayerOptions::kAimModeKey, -1},
    {Quorvan::PlayerOptions::kUiScaleKey, 100},
    {Quorvan::PlayerOptions::kLeftHandedKey, -1},
    {Quorvan::PlayerOptions::kCameraShakeKey, 2},
    {"speedMeter", 1},
};
constexpr std::string_view kSensitivity = "sensitivity";
constexpr std::string_view kNickname = "player_nickname";  // read by the HUD; made with a random draw when missing

}  // namespace

nlohmann::json ReplaySetup::capture(GameWorld& game, const std::string& scene) {
    host::World& world = game.world();
    const host::Clock& clock = world.clock();
    GameControl& control = GameControl::Instance();
    nlohmann::json setup = {
        {"scene", scene},
        {"seed", world.random().seed()},
        {"clock",
         {{"time", clock.time},
          {"unscaledTime", clock.unscaledTime},
          {"timeScale", clock.timeScale},
          {"fixedAccumulator", clock.fixedAccumulator},
          {"frameCount", clock.frameCount},
          {"targetFrameRate", clock.targetFrameRate}}},
        {"screen", {game.ui().ui.screenSize().x, game.ui().ui.screenSize().y}},
        {"dpi", host::Screen::dpi()},
        {"difficulty", static_cast<int>(control.DifficultyLevel)},
        {"enemyCount", control.enemyCount},
        {"playerCount", control.playerCount},
        {"autoplay", AutoplayBot::requested},
    };
    // Without a GameSettings instance the tank, the world and the sensitivity are left out of the
    // setup, and the way back then leaves those values alone.
    if (Quorvan::GameSettings* settings = Quorvan::GameSettings::instance()) {
        setup["tank"] = settings->currentTankName();
        setup["world"] = settings->CurrentWorldName();
    }
    host::PreferencesStore& store = host::Preferences::instance();
    nlohmann::json stored = nlohmann::json::object();
    for (const StoredInt& s : kInts) stored[std::string(s.key)] = store.getInt(s.key, s.fallback);
    if (Quorvan::GameSettings* settings = Quorvan::GameSettings::instance())
        stored[std::string(kSensitivity)] = settings->sensitivity();
    stored[std::string(kNickname)] = store.getString(kNickname, "");
    setup["stored"] = stored;
    return setup;
}

void ReplaySetup::applyStored(const nlohmann::json& setup) {
    host::PreferencesStore& store = host::Preferences::instance();
    // A setup without stored options gives an empty object here, so the checks below find nothing
    // to write.
    const nlohmann::json stored = setup.value("stored", nlohmann::json::object());
    for (const StoredInt& s : kInts) {
        const std::string key(s.key);
        // The type is checked before get(), so an entry of another type is passed over instead of
        // throwing.
        if (stored.contains(key) && stored[key].is_number_integer() && stored[key].get<int>() != -1)
            store.setInt(s.key, stored[key].get<int>());
    }
    if (stored.contains(std::string(kSensitivity)) && stored[std::string(kSensitivity)].is_number())
        store.setFloat(kSensitivity, stored[std::string(kSensitivity)].get<float>());
    if (stored.contains(std::string(kNickname)) && stored[std::string(kNickname)].is_string())
        store.setString(kNickname, stored[std::string(kNickname)].get<std::string>());
    // The difficulty is kept at the top level of the setup, not under "stored", and goes both into
    // the preferences here and into GameControl in apply().
    store.setInt("difficulty", setup.value("difficulty", 1));
}

void ReplaySetup::apply(const nlohmann::json& setup, GameWorld& game) {
    host::World& world = game.world();
    // value() reads in the type of its default, so the typed 1 keeps all 64 bits of the seed; a
    // plain 1 would read it as an int.
    world.random().setSeed(setup.value("seed", std::uint64_t{1}));
    const nlohmann::json screen = setup.value("screen", nlohmann::json::array());
    // Only a pair of numbers such as [1280, 720] is taken; with anything else the screen keeps its
    // present size.
    if (screen.is_array() && screen.size() == 2 && screen[0].is_number() && screen[1].is_number())
        game.ui().ui.setScreenSize({screen[0].get<float>(), screen[1].get<float>()});
    if (setup.contains("dpi") && setup["dpi"].is_number()) host::Screen::forceDpi(setup["dpi"].get<float>());
    // A missing entry switches autoplay off, so a request made earlier does not carry over into
    // the playback.
    AutoplayBot::requested = setup.value("autoplay", false);
    GameControl& control = GameControl::Instance();
    control.DifficultyLevel = static_cast<Quorvan::GameDifficulty>(setup.value("difficulty", 1));
    // Unlike the difficulty, which falls back to 1, a missing count keeps the value GameControl
    // already has.
    control.enemyCount = setup.value("enemyCount", control.enemyCount);
    control.playerCount = setup.value("playerCount", control.playerCount);
    if (Quorvan::GameSettings* settings = Quorvan::GameSettings::instance()) {
        if (setup.contains("tank") && setup["tank"].is_string())
            settings->currentTankName(setup["tank"].get<std::string>());
        if (setup.contains("world") && setup["world"].is_string())
            settings->CurrentWorldName(setup["world"].get<std::string>());
    }
}

void ReplaySetup::restoreClock(const nlohmann::json& setup, GameWorld& game) {
    // With no clock in the setup the defaults below describe a fresh one: time 0, normal speed,
    // frame 0.
    const nlohmann::json c = setup.value("clock", nlohmann::json::object());
    host::Clock& clock = game.world().clock();
    clock.time = c.value("time", 0.0);
    clock.unscaledTime = c.value("unscaledTime", 0.0);
    clock.timeScale = c.value("timeScale", 1.0f);
    clock.fixedAccumulator = c.value("fixedAccumulator", 0.0);
    // The 64-bit default sets the type that is read, as with the seed in apply().
    clock.frameCount = c.value("frameCount", std::int64_t{0});
    clock.targetFrameRate = c.value("targetFrameRate", -1);
}
