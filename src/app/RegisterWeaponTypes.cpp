/*
 * Makes the weapon system available to content: first its textures, then the components for
 * damage, launching, projectiles, pooling and effects. Content names here come in three forms,
 * with the ZelkWeaponSystem prefix, with the Zelkcomponent prefix, or bare, so a name cannot be
 * guessed from the folder.
 */
#include "app/RegisterGameTypes.h"

#include "host/content/ComponentRegistry.h"
#include "weapons/Billboard.h"
#include "weapons/CameraShake.h"
#include "weapons/Damage.h"
#include "weapons/DamageBase.h"
#include "weapons/DamageDecay.h"
#include "weapons/DamageManager.h"
#include "weapons/Explosion.h"
#include "weapons/ExplosionObject.h"
#include "weapons/FinderPool.h"
#include "weapons/FlashLight.h"
#include "weapons/MoverBullet.h"
#include "weapons/MoverMissile.h"
#include "weapons/ObjectPool.h"
#include "weapons/ObjectPoolManager.h"
#include "weapons/RadarSystem.h"
#include "weapons/RayShoot.h"
#include "weapons/TankCameraEffect.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponLauncher.h"
#include "weapons/WeaponSystemManager.h"
#include "weapons/WeaponTextures.h"
#include "weapons/zelkcomponent/AIFinderPool.h"

// Component types of src/weapons/.
void registerWeaponTypes(host::ComponentRegistry& registry) {
    using namespace ZelkWeaponSystem;
    // Takes no registry: the textures are registered apart from the component types.
    WeaponTextures::registerAll();
    // The using directive hides the namespace on the class side only; the string still has to
    // spell it out.
    registry.add<DamageManager>("ZelkWeaponSystem.DamageManager");
    registry.add<Damage>("ZelkWeaponSystem.Damage");
    registry.add<Billboard>("ZelkWeaponSystem.Billboard");
    registry.add<DamageDecay>("ZelkWeaponSystem.DamageDecay");
    registry.add<WeaponController>("ZelkWeaponSystem.WeaponController");
    registry.add<WeaponLauncher>("ZelkWeaponSystem.WeaponLauncher");
    registry.add<MoverBullet>("ZelkWeaponSystem.MoverBullet");
    registry.add<MoverMissile>("ZelkWeaponSystem.MoverMissile");
    registry.add<RayShoot>("ZelkWeaponSystem.RayShoot");
    registry.add<Explosion>("ZelkWeaponSystem.Explosion");
    registry.add<ExplosionObject>("ZelkWeaponSystem.ExplosionObject");
    registry.add<FlashLight>("ZelkWeaponSystem.FlashLight");
    registry.add<ObjectPool>("ZelkWeaponSystem.ObjectPool");
    registry.add<ObjectPoolManager>("ZelkWeaponSystem.ObjectPoolManager");
    registry.add<WeaponSystemManager>("ZelkWeaponSystem.WeaponSystemManager");
    registry.add<FinderPool>("ZelkWeaponSystem.FinderPool");
    // The content name starts at Zelkcomponent, without ZelkWeaponSystem in front.
    registry.add<Zelkcomponent::AIFinderPool>("Zelkcomponent.AIFinderPool");
    // From here on the names are bare. The using directive would accept a class from either
    // namespace, so look in the header before deriving a content name from such a line.
    registry.add<TankCameraEffect>("TankCameraEffect");
    registry.add<CameraShake>("CameraShake");
    registry.add<RadarSystem>("RadarSystem");
}
