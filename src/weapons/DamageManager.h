#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"
#include "state/Enums.h"
#include "weapons/DamagePack.h"
#include "weapons/SpawnTemplate.h"

namespace host {
class Camera;
class RectTransform;
class Slider;
class Text;
}  // namespace host
class TankPlayer;

namespace ZelkWeaponSystem {

class ObjectPool;

// Health of anything that can be destroyed in a battle (every Tank is one). Hits lower HP; the
// first hit that takes it to 0 or below runs the death sequence: death effect, back to the pool
// or destroyed, "OnDead" to the object's components. Optionally shows a floating health bar.
class DamageManager : public host::Behaviour {
public:
    SpawnTemplate Effect;                                        // death effect, or none
    int HP = 100;                                                // current health; tanks take theirs from the catalogue
    int tankPrice = 0;                                           // money; a kill by the player earns an eighth of it
    host::Ref<host::Text> textHP;                                // "current/maximum" over the tank, or none
    host::Ref<host::Slider> TankHpSlider;                        // floating bar, or none (needs textHP)
    host::Ref<ObjectPool> objPool;                               // own pool entry, or none
    host::Ref<host::SceneObject> LatestHit;                      // owner of the latest damage pack applied
    Enums::SpawnerType spawnerType = Enums::SpawnerType::Enemy;  // set by the spawner
    host::Ref<TankPlayer> tankPlayer;                            // once the player's tank exists
    host::Ref<host::RectTransform> tankSliderTransform;
    host::Ref<host::Camera> mainCamera;

    // Takes pack.Damage and records pack.Owner as the latest hit; ignored while HP is negative.
    void ApplyDamage(DamagePack pack);
    // The same without touching LatestHit.
    void ApplyDamage(int damage);
    // The death sequence; it runs once per life however many hits follow.
    void Dead();
    // Refreshes the floating slider and its text.
    void SetHPtext();
    // Whether the death sequence has run for this life.
    bool isDead() const { return dead_; }

    static void reflect(host::Reflector<DamageManager>& r);
    const host::MethodTable& methods() const override;

    // On creation: looks up its own pool entry.
    void OnCreate() override;
    // Before the first frame: the floating bar waits for the player's tank; takes the main camera.
    void OnStart() override;
    // Whenever enabled (also when taken again from a pool): a new life.
    void OnEnable() override;

protected:
    host::Routine waitPlayer();
    host::Routine HphealthSlider();

private:
    void applyHit(int damage);
    bool dead_ = false;  // the death sequence ran for this life
};

}  // namespace ZelkWeaponSystem

// Notes
// - A second hit while HP is exactly 0 lowers HP again but does not repeat the death: one kill
//   credits score and money once and leaves one death effect.
