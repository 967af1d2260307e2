/*
 * Moves an object once to the ground height under it, so the ground must be created before it;
 * with no height found, the object keeps the position written in the scene.
 */
#include "assets/BattlefieldGroundSnap.h"

#include "assets/BattlefieldGround.h"
#include "host/content/Reflect.h"
#include "host/core/SceneObject.h"
#include "host/core/Transform.h"

void BattlefieldGroundSnap::reflect(host::Reflector<BattlefieldGroundSnap>& r) {
    r.field("lift", &BattlefieldGroundSnap::lift);
}

void BattlefieldGroundSnap::OnCreate() {
    host::Transform& t = sceneObject()->transform();
    host::Vec3 p = t.position();
    if (const auto ground = BattlefieldGround::heightAt(p)) {
        p.y = *ground + lift;
        t.setPosition(p);
    }
}
