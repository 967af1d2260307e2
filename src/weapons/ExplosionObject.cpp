/*
 * On each enable, plays at most one random sound, then spawns Num copies of Template around this
 * object. Each piece gets a random offset and rotation, a size, and a random force if it has a
 * rigid body.
 */
#include "weapons/ExplosionObject.h"

#include "host/audio/AudioClipCodec.h"
#include "host/audio/AudioSystem.h"
#include "host/core/Random.h"
#include "host/core/Transform.h"
#include "host/physics/RigidBody.h"
#include "state/GameSettings.h"
#include "weapons/PoolSpawn.h"

namespace ZelkWeaponSystem {

void ExplosionObject::OnEnable() {
    host::Random& random = host::Random::current();
    const host::Vec3 here = transform()->position();
    Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
    // A true audioStatus() silences the effect, and so does the absence of a settings object.
    if (!Sounds.empty() && settings && !settings->audioStatus()) {
        const auto pick = random.range(0, static_cast<int>(Sounds.size()));
        host::AudioSystem::playClipAtPoint(Sounds[static_cast<size_t>(pick)], here);
    }
    if (!Template) return;
    for (int i = 0; i < Num; ++i) {
        // Whole tenths, so a draw of 15 becomes 1.5. The vertical range reaches twice as far up as
        // down, which lifts the scatter above the centre.
        const host::Vec3 offset{static_cast<float>(random.range(-10, 10)) / 10,
                                static_cast<float>(random.range(-10, 20)) / 10,
                                static_cast<float>(random.range(-10, 10)) / 10};
        host::SceneObject* piece =
            PoolSpawn::spawn(Template, here + offset, random.rotation(), LifeTimeObject, LifeTimeObject);
        if (!piece) continue;
        // A factor below 1 leaves the piece at the size it was spawned with.
        const int factor = RandomScale ? random.range(1, Scale) : Scale;
        if (factor >= 1) piece->transform().setLocalScale(host::Vec3{static_cast<float>(factor)});
        if (auto* body = piece->getComponent<host::RigidBody>()) {
            // Each axis is drawn separately from minus to plus its Force component, so 0 means no
            // push along that axis.
            body->addForce(
                {random.range(-Force.x, Force.x), random.range(-Force.y, Force.y), random.range(-Force.z, Force.z)});
        }
    }
}

void ExplosionObject::reflect(host::Reflector<ExplosionObject>& r) {
    r.field("Force", &ExplosionObject::Force)
        .field("Template", &ExplosionObject::Template)
        .field("Num", &ExplosionObject::Num)
        .field("Scale", &ExplosionObject::Scale)
        .field("Sounds", &ExplosionObject::Sounds)
        .field("LifeTimeObject", &ExplosionObject::LifeTimeObject)
        .field("RandomScale", &ExplosionObject::RandomScale);
}

}  // namespace ZelkWeaponSystem
