// Eight tanks firing at each other without pause, headless, for ten minutes of game time: the
// simulation cost per frame minute by minute, the copies the shared pool makes after the first
// minute (none expected: every shell, flash, case, impact and debris piece is reused) and the
// resident memory then. Four tanks on each side face each other 30 m apart, turrets on their
// opposite, alternating machine gun and main gun; a tank that dies is replaced by a new one
// (so death effects and wrecks are part of the load).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/GameWorld.h"
#include "host/audio/AudioSystem.h"
#include "host/audio/NullDevice.h"
#include "host/content/Instantiate.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "tanks/Tank.h"
#include "weapons/ObjectPool.h"
#include "weapons/ObjectPoolManager.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponSystem.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;  // s
constexpr int kFramesPerMinute = 60 * 60;
constexpr int kMinutes = 10;
constexpr int kSwitchFrames = 120;  // frames between weapon switches

const std::array<const char*, 4> kModels{"Tanks/M3A3 Stuart", "Tanks/M4A1", "Tanks/M1128 MGS", "Tanks/M35 GMC"};

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Slot {
    host::Ref<Tank> tank;
    const char* model;
    const char* tag;
    host::Vec3 position;
    int opposite;
};

class Battle {
public:
    Battle() {
        host::SceneObject& ground = world().createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<host::BoxCollider>().setSize({300, 1, 300});
        host::instantiate(host::TemplateRef{"Weapons/WeaponSystem"});
        for (int i = 0; i < 4; ++i) {
            const float x = -15.0f + 10.0f * static_cast<float>(i);
            slots.push_back({{}, kModels[static_cast<size_t>(i)], "Team", {x, 0.05f, 0}, 4 + i});
            slots.push_back({{}, kModels[static_cast<size_t>(3 - i)], "Enemy", {x, 0.05f, 30}, i});
        }
        // Indices: team tanks are even, enemies odd; opposite of slot k sits across the field.
        for (size_t k = 0; k < slots.size(); ++k) slots[k].opposite = static_cast<int>(k ^ 1u);
        for (Slot& slot : slots) spawn(slot);
    }

    host::World& world() { return game.world(); }
    host::AudioSystem& audio() { return game.audio(); }

    void frame(int n) {
        for (Slot& slot : slots) {
            if (!slot.tank) {
                spawn(slot);
                ++respawns;
                continue;
            }
            const Slot& other = slots[static_cast<size_t>(slot.opposite)];
            if (other.tank) slot.tank->Aim(other.tank->transform()->position() + host::Vec3{0, 1, 0});
            if (n % kSwitchFrames == 0) slot.tank->SwitchWeapon();
            slot.tank->FireWeapon();
        }
        game.run(1, kFrame);
    }

    int respawns = 0;

private:
    void spawn(Slot& slot) {
        const host::Quat facing = host::math::euler(0, slot.tag[0] == 'E' ? 180.0f : 0.0f, 0);
        host::SceneObject* object = host::instantiate(host::TemplateRef{slot.model}, slot.position, facing);
        object->setTag(slot.tag);
        slot.tank = object->getComponent<Tank>();
        slot.tank->weapon->TargetTag = {slot.tag[0] == 'E' ? "Team" : "Enemy"};
    }

    GameWorld game;
    std::vector<Slot> slots;
};

void BM_EightTanksFiring(benchmark::State& state) {
    for (auto _ : state) {
        Battle battle;
        std::vector<double> msPerFrame;
        std::vector<long> memory;
        int copiesAfterFirstMinute = 0;
        long memoryAfterFirstMinute = 0;
        int n = 0;
        for (int minute = 0; minute < kMinutes; ++minute) {
            if (minute == 1) {
                if (auto* sound = dynamic_cast<host::NullDevice*>(&battle.audio().device())) sound->clearPlays();
                copiesAfterFirstMinute = ZelkWeaponSystem::WeaponSystem::Pool->createdCount();
                memoryAfterFirstMinute = residentKiB();
            }
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kFramesPerMinute; ++i) battle.frame(n++);
            msPerFrame.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                kFramesPerMinute);
            // The null sound device keeps a record of every sound played (for tests); that
            // record is not the game's, so it is dropped before memory is read.
            if (auto* sound = dynamic_cast<host::NullDevice*>(&battle.audio().device())) sound->clearPlays();
            memory.push_back(residentKiB());
        }
        const int copiesAtEnd = ZelkWeaponSystem::WeaponSystem::Pool->createdCount();
        if (std::getenv("TB_BENCH_POOL")) {
            std::map<std::string, int> byTemplate;
            for (const auto& entry : ZelkWeaponSystem::WeaponSystem::Pool->usedObject) {
                if (entry) ++byTemplate[entry->Template.name()];
            }
            for (const auto& [name, count] : byTemplate) std::printf("pool %s: %d\n", name.c_str(), count);
        }
        for (size_t m = 0; m < msPerFrame.size(); ++m)
            std::printf("minute %zu: %.3f ms/frame, %.1f MiB resident\n", m + 1, msPerFrame[m],
                        static_cast<double>(memory[m]) / 1024.0);
        state.counters["ms_per_frame_min1"] = msPerFrame.front();
        state.counters["ms_per_frame_min10"] = msPerFrame.back();
        state.counters["growth_min10_vs_min2"] = msPerFrame.back() / msPerFrame[1];
        state.counters["pool_copies_min1"] = copiesAfterFirstMinute;
        state.counters["pool_copies_after_min1"] = copiesAtEnd - copiesAfterFirstMinute;
        state.counters["rss_MiB_min1"] = static_cast<double>(memoryAfterFirstMinute) / 1024.0;
        state.counters["rss_MiB_end"] = static_cast<double>(residentKiB()) / 1024.0;
        state.counters["respawns"] = battle.respawns;
    }
}
BENCHMARK(BM_EightTanksFiring)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
