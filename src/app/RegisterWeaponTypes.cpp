#include "app/RegisterGameTypes.h"

#include "host/content/ComponentRegistry.h"
#include "weapons/DamageManager.h"
#include "weapons/FinderPool.h"
#include "weapons/ObjectPool.h"
#include "weapons/ObjectPoolManager.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponLauncher.h"
#include "weapons/zelkcomponent/AIFinderPool.h"

// Component types of src/weapons/.
void registerWeaponTypes([[maybe_unused]] host::ComponentRegistry& registry) {
    using namespace ZelkWeaponSystem;
    registry.add<DamageManager>("ZelkWeaponSystem.DamageManager");
    registry.add<WeaponController>("ZelkWeaponSystem.WeaponController");
    registry.add<WeaponLauncher>("ZelkWeaponSystem.WeaponLauncher");
    registry.add<ObjectPool>("ZelkWeaponSystem.ObjectPool");
    registry.add<ObjectPoolManager>("ZelkWeaponSystem.ObjectPoolManager");
    registry.add<FinderPool>("ZelkWeaponSystem.FinderPool");
    registry.add<Zelkcomponent::AIFinderPool>("Zelkcomponent.AIFinderPool");
}
