/*
 * Takes hits, runs the death and drives the floating health bar. Both ApplyDamage forms end in
 * applyHit, which lowers HP and calls Dead at 0 or below; the pack form also records the owner,
 * traces the hit and tells the listeners once the outcome is known. The dead_ flag, read together
 * with HP, keeps the death to once per life. The bar runs apart from the hits: waitPlayer sets it
 * up when the player's tank exists, then HphealthSlider polls HP.
 */
#include "weapons/DamageManager.h"

#include <fmt/format.h>

#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/platform/Trace.h"
#include "host/render/Camera.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "state/GameControl.h"
#include "state/SidePalette.h"
#include "tanks/TankPlayer.h"
#include "weapons/DamageEvents.h"
#include "weapons/ObjectPool.h"
#include "weapons/ObjectPoolManager.h"
#include "weapons/PoolSpawn.h"

namespace ZelkWeaponSystem {

namespace {
constexpr float kBarFirstRefresh = 1.0f;  // s after the player's tank exists
constexpr float kBarRefresh = 0.1f;       // s between refreshes

std::string nameOf(const host::Ref<host::SceneObject>& object) { return object ? object->name() : std::string(); }
}  // namespace

void DamageManager::ApplyDamage(DamagePack pack) {
    if (HP < 0) return;
    // Set before the damage lands, so code run by the death sequence already finds this hit's
    // owner.
    LatestHit = pack.Owner;
    host::trace::emit("hit", {{"owner", nameOf(pack.Owner)},
                              {"target", sceneObject() ? sceneObject()->name() : ""},
                              {"damage", pack.Damage}});
    DamageReport report;
    report.victim = this;
    report.attacker = pack.Owner;
    report.damage = pack.Damage;
    report.hpBefore = HP;
    // Read before applyHit, since a death hands the object back to the pool or destroys it.
    report.position = sceneObject() ? transform()->position() : host::Vec3{0};
    // The flag alone is not enough: after HP is written back up it stays set until applyHit clears
    // it, and a killing hit would then not count as a kill. With HP 30 and damage 50 the report
    // says 30, -20, killed; with HP 0 and the flag set, a further hit is not a kill.
    const bool wasDead = dead_ && HP <= 0;
    applyHit(pack.Damage);
    report.hpAfter = HP;
    report.killed = dead_ && !wasDead;
    DamageEvents::report(report);
}

void DamageManager::ApplyDamage(int damage) {
    if (HP < 0) return;
    applyHit(damage);
}

void DamageManager::applyHit(int damage) {
    if (HP > 0) dead_ = false;  // health written back up since the last death: a new life
    HP -= damage;
    if (HP <= 0) Dead();
}

void DamageManager::Dead() {
    host::SceneObject* self = sceneObject();
    if (dead_ || !self) return;
    // Set ahead of the steps below, so a hit they cause cannot start a second death.
    dead_ = true;
    const host::Vec3 position = transform()->position();
    const host::Quat rotation = transform()->rotation();
    host::trace::emit(
        "tankDestroyed",
        {{"name", self->name()}, {"tag", self->tag()}, {"position", {position.x, position.y, position.z}}});
    // A pooled effect keeps the pool's own lifetime; a plain copy stays in the scene.
    if (Effect) PoolSpawn::spawn(Effect, position, rotation, -1, 0);
    // Pooled effects hanging on this object (muzzle flashes) go back to the pool first, or they
    // would be destroyed with it and the pool would have to make new ones.
    for (ObjectPool* effect : self->getComponentsInChildren<ObjectPool>(true)) {
        // The object's own entry is left out here because it is released last, after the effects
        // hanging on it.
        if (effect != objPool.get() && effect->Active) effect->Destroying();
    }
    if (objPool) {
        objPool->Destroying();
    } else {
        self->world().destroy(*self);
    }
    self->sendMessage("OnDead");
}

void DamageManager::SetHPtext() {
    if (!TankHpSlider) return;
    TankHpSlider->setValue(static_cast<float>(HP));
    if (textHP) {
        // Reads the number back from the slider, so text and bar agree.
        textHP->setText(fmt::format("{}/{}", static_cast<int>(TankHpSlider->value()), TankHpSlider->maxValue()));
    }
}

host::Routine DamageManager::waitPlayer() {
    while (!GameControl::Instance().tankPlayer()) co_await host::NextFrame{};
    tankPlayer = GameControl::Instance().tankPlayer();
    if (!TankHpSlider) co_return;
    // Health at this moment becomes the bar's full mark, so HP must be set before the player's
    // tank appears.
    TankHpSlider->setMaxValue(static_cast<float>(HP));
    // The bar's fill says the side at a glance, in the colours the radar and markers use.
    if (TankHpSlider->fillRect) {
        if (auto* fill = TankHpSlider->fillRect->sceneObject()->getComponent<host::Image>()) {
            fill->color = spawnerType == Enums::SpawnerType::Enemy ? Quorvan::SidePalette::enemy()
                                                                   : Quorvan::SidePalette::friendly();
        }
    }
    // The routine's opening wait leaves time for the transform below to be set before its first
    // use.
    startRoutine(HphealthSlider());
    tankSliderTransform = TankHpSlider->sceneObject()->getComponent<host::RectTransform>();
}

host::Routine DamageManager::HphealthSlider() {
    co_await host::WaitSeconds{kBarFirstRefresh};
    while (sceneObject() && sceneObject()->activeInHierarchy()) {
        SetHPtext();
        if (tankPlayer && TankHpSlider) {
            host::Transform& bar = TankHpSlider->sceneObject()->transform();
            if (mainCamera && mainCamera->sceneObject()) {
                bar.lookAt(mainCamera->transform()->position());
            } else if (tankPlayer->transform()) {
                bar.lookAt(tankPlayer->transform()->position());
            }
            // lookAt points the bar's +z at the viewer, but a canvas is read from its -z side,
            // hence the half turn.
            if (tankSliderTransform) bar.rotate(host::math::kUp, -180, host::Space::Self);
        }
        co_await host::WaitSeconds{kBarRefresh};
    }
}

void DamageManager::OnCreate() { objPool = getComponent<ObjectPool>(); }

void DamageManager::OnStart() {
    if (TankHpSlider) startRoutine(waitPlayer());
    mainCamera = host::Camera::main();
}

void DamageManager::OnEnable() {
    // An object enabled with HP at 0 or below still counts as dead until its health is restored.
    if (HP > 0) dead_ = false;
}

const host::MethodTable& DamageManager::methods() const {
    static const host::MethodTable table =
        host::MethodTable::of<DamageManager>({{"SetHPtext", &DamageManager::SetHPtext}}, Behaviour::methods());
    return table;
}

void DamageManager::reflect(host::Reflector<DamageManager>& r) {
    r.field("Effect", &DamageManager::Effect)
        .field("HP", &DamageManager::HP)
        .field("tankPrice", &DamageManager::tankPrice)
        .field("textHP", &DamageManager::textHP)
        .field("TankHpSlider", &DamageManager::TankHpSlider)
        .field("spawnerType", &DamageManager::spawnerType);
}

}  // namespace ZelkWeaponSystem
