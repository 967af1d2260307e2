/*
 * All the work happens once per enable: an overlap query gathers the colliders within Radius, one
 * sound plays at the centre, and the bodies found are pushed from there.
 */
#include "weapons/Explosion.h"

#include "host/audio/AudioClipCodec.h"
#include "host/audio/AudioSystem.h"
#include "host/core/Random.h"
#include "host/core/Transform.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"
#include "host/physics/RigidBody.h"

namespace ZelkWeaponSystem {

void Explosion::OnEnable() {
    const host::Vec3 here = transform()->position();
    const auto colliders = host::Physics::overlapSphere(here, static_cast<float>(Radius));
    if (!Sounds.empty()) {
        // Relies on the integer range leaving out its upper end: three sounds give index 0, 1 or
        // 2.
        const auto pick = host::Random::current().range(0, static_cast<int>(Sounds.size()));
        host::AudioSystem::playClipAtPoint(Sounds[static_cast<size_t>(pick)], here);
    }
    for (host::Collider* collider : colliders) {
        // The push is given per collider, so a body with several in range receives several;
        // colliders without a body are skipped.
        if (host::RigidBody* body = collider->attachedRigidbody()) {
            body->addExplosionForce(static_cast<float>(Force), here, static_cast<float>(Radius), kUpwardsModifier);
        }
    }
}

void Explosion::reflect(host::Reflector<Explosion>& r) {
    r.field("Force", &Explosion::Force).field("Radius", &Explosion::Radius).field("Sounds", &Explosion::Sounds);
}

}  // namespace ZelkWeaponSystem
