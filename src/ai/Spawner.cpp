/*
 * Fills one side of a battle with tanks, keeps that side's live count in GameControl current and
 * switches the shared materials' emission with the night flag. OnStart settles the template list,
 * the index window and the number wanted before it calls Spawn, which reads all three. The tanks
 * made are kept in spwnedList, whose entries turn empty when a tank is gone; the spawn limit and
 * the reported count both come from it. OnUpdate compares the flag with night_ and touches the
 * materials only when they differ.
 */
#include "ai/Spawner.h"

#include <algorithm>
#include <array>

#include "host/content/Instantiate.h"
#include "host/core/Random.h"
#include "host/render/Material.h"
#include "host/render/RenderReflect.h"
#include "state/GameControl.h"
#include "state/NightMode.h"
#include "tanks/Tank.h"
#include "tanks/TankCatalogue.h"

namespace {
constexpr std::string_view kEmission = "_EmissionColor";
constexpr std::array<int, 3> kLowestTemplate{0, 2, 3};  // by difficulty level - 1
}  // namespace

void Spawner::OnStart() {
    // Without a catalogue instance the list set in the content stays in use.
    if (catalogueTemplates) {
        if (const Quorvan::TankCatalogue* catalogue = Quorvan::TankCatalogue::instance())
            Object =
                _spawnerType == Enums::SpawnerType::Player ? catalogue->teamTemplates() : catalogue->enemyTemplates();
    }
    GameControl& control = GameControl::Instance();
    const int level = static_cast<int>(control.DifficultyLevel);
    if (level >= 1 && level <= 3) {
        randMin = kLowestTemplate[static_cast<std::size_t>(level - 1)];
        randMax = level * 2;
        // With eight templates the bound rises from 6 to 8 and draws give 3 to 7; with five it
        // stays at 6, and a draw of 5 makes Spawn stop.
        if (level == 3) randMax = std::max(randMax, static_cast<int>(Object.size()));
    }
    invokeRepeating("PlayersCount", 0.0f, kCountPeriod);
    if (control.gameStarted) defaultColor();
    // Only this side's count: zeroing the other side's too would let the battle rules see no
    // enemies (a win) in the first frame, before the enemy side's first count.
    (_spawnerType == Enums::SpawnerType::Player ? control.currentTeammatesCount : control.currentEnemyCount) = 0;
    if (SpawnOnStart) PlayersBalance();
    Spawn();
    PlayersCount();  // exact from the first frame's updates on
}

void Spawner::PlayersBalance() {
    GameControl& control = GameControl::Instance();
    if (_spawnerType == Enums::SpawnerType::Player) {
        MaxSpwawn = control.playerCount;
    } else {
        MaxSpwawn = control.enemyCount;
        if (control.gameStarted) control.currentEnemyCount = control.enemyCount;
    }
}

void Spawner::Spawn() {
    for (int i = 0; i < MaxSpwawn; ++i) {
        ObjectExistCheck();
        // Two limits apply: tanks alive and tanks ever made. With MaxSpwawn 3, three made and one
        // lost, ObjectsNumber is 2 but SpawnObjectsCount is 3, so a later call replaces nothing.
        if (ObjectsNumber >= MaxSpwawn || SpawnObjectsCount >= MaxSpwawn || Object.empty()) continue;
        const int index = host::Random::current().range(randMin, randMax);
        // The scene holds too few positions or templates: the tanks made so far stay.
        if (i >= static_cast<int>(SpawnPositions.size()) || !SpawnPositions[static_cast<std::size_t>(i)]) return;
        if (index < 0 || index >= static_cast<int>(Object.size())) return;
        host::SceneObject* copy =
            host::instantiate(Object[static_cast<std::size_t>(index)],
                              SpawnPositions[static_cast<std::size_t>(i)]->position(), host::math::identity());
        if (!copy) return;
        // TankAI reads this side for its trace and to decide whether the driver reports sight of
        // the player.
        if (auto* tank = copy->getComponent<Tank>()) tank->spawnerType = _spawnerType;
        ++SpawnObjectsCount;
        spwnedList.emplace_back(copy);
    }
}

int Spawner::liveCount() const {
    int live = 0;
    for (const auto& tank : spwnedList) {
        if (tank) ++live;
    }
    return live;
}

void Spawner::ObjectExistCheck() { ObjectsNumber = liveCount(); }

void Spawner::PlayersCount() {
    GameControl& control = GameControl::Instance();
    if (_spawnerType == Enums::SpawnerType::Player) {
        control.currentTeammatesCount = liveCount();
    } else {
        control.currentEnemyCount = liveCount();
    }
}

void Spawner::reColor() {
    for (const auto& material : TankMaterial) {
        if (!material) continue;
        material->enableInstancing = false;
        material->setColor(kEmission, TankColor);
        material->enableInstancing = true;
    }
}

void Spawner::defaultColor() {
    for (const auto& material : TankMaterial) {
        if (material) material->setColor(kEmission, host::colors::kBlack);
    }
}

void Spawner::OnEnable() {
    defaultColor();
    // Day until the night flag changes again.
    const NightMode* mode = sceneObject()->world().service<NightMode>();
    // Taking the current flag, not false, keeps OnUpdate from seeing a change on the next frame
    // and undoing the black emission.
    night_ = mode && mode->night;
}

void Spawner::OnUpdate() {
    // A world without the NightMode service counts as day.
    const NightMode* mode = sceneObject()->world().service<NightMode>();
    const bool night = mode && mode->night;
    if (night == night_) return;
    night_ = night;
    if (night)
        reColor();
    else
        defaultColor();
}

// OnStart's timed call names PlayersCount by string, so that string and the key here have to
// change together.
const host::MethodTable& Spawner::methods() const {
    static const host::MethodTable table = host::MethodTable::of<Spawner>({{"PlayersCount", &Spawner::PlayersCount},
                                                                           {"reColor", &Spawner::reColor},
                                                                           {"defaultColor", &Spawner::defaultColor}},
                                                                          Behaviour::methods());
    return table;
}

// Only settings are listed; the counters, spwnedList and night_ are run state. At difficulty
// levels 1 to 3 OnStart overwrites randMin and randMax, so loaded values count only at other
// levels.
void Spawner::reflect(host::Reflector<Spawner>& r) {
    r.field("SpawnOnStart", &Spawner::SpawnOnStart)
        .field("Object", &Spawner::Object)
        .field("catalogueTemplates", &Spawner::catalogueTemplates)
        .field("MaxSpwawn", &Spawner::MaxSpwawn)
        .field("_spawnerType", &Spawner::_spawnerType)
        .field("TankColor", &Spawner::TankColor)
        .field("TankMaterial", &Spawner::TankMaterial)
        .field("SpawnPositions", &Spawner::SpawnPositions)
        .field("randMin", &Spawner::randMin)
        .field("randMax", &Spawner::randMax);
}
