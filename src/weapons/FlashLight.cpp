#include "weapons/FlashLight.h"

#include <algorithm>

#include "host/core/Clock.h"
#include "host/core/SceneObject.h"
#include "host/render/Light.h"
#include "host/render/RenderSystem.h"

namespace ZelkWeaponSystem {

void FlashLight::OnCreate() {
    if (auto* light = getComponent<host::Light>()) intensityTemp = light->intensity;
}

void FlashLight::OnEnable() {
    if (auto* light = getComponent<host::Light>()) light->intensity = intensityTemp;
}

void FlashLight::OnUpdate() {
    if (!host::RenderSystem::watched(sceneObject()->world())) return;  // only its light would change
    // Held at 0: a light below zero would darken the ground around a faded flash.
    auto* light = getComponent<host::Light>();
    if (light) light->intensity = std::max(0.0f, light->intensity - LightMult * host::Time::deltaTime());
}

void FlashLight::reflect(host::Reflector<FlashLight>& r) { r.field("LightMult", &FlashLight::LightMult); }

}  // namespace ZelkWeaponSystem
