#include "weapons/DamageManager.h"

#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "tanks/TankPlayer.h"
#include "weapons/ObjectPool.h"

namespace ZelkWeaponSystem {

void DamageManager::ApplyDamage(DamagePack pack) {
    if (HP < 0) return;
    LatestHit = pack.Owner;
    applyHit(pack.Damage);
}

void DamageManager::ApplyDamage(int damage) {
    if (HP < 0) return;
    applyHit(damage);
}

void DamageManager::applyHit(int damage) {
    HP -= damage;
    if (HP <= 0) Dead();
}

void DamageManager::Dead() {
    if (dead_) return;
    dead_ = true;
    (void)Effect;
    host::SceneObject* self = sceneObject();
    if (!self) return;
    if (objPool) {
        objPool->Destroying();
    } else {
        self->world().destroy(*self);
    }
    self->sendMessage("OnDead");
}

void DamageManager::SetHPtext() {}

host::Routine DamageManager::waitPlayer() { co_return; }

host::Routine DamageManager::HphealthSlider() { co_return; }

void DamageManager::OnCreate() { objPool = getComponent<ObjectPool>(); }

void DamageManager::OnStart() {}

void DamageManager::OnEnable() { dead_ = false; }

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
