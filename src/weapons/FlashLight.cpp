#include "weapons/FlashLight.h"

#include "host/core/Clock.h"
#include "host/render/Light.h"

namespace ZelkWeaponSystem {

void FlashLight::OnCreate() {
    if (auto* light = getComponent<host::Light>()) intensityTemp = light->intensity;
}

void FlashLight::OnEnable() {
    if (auto* light = getComponent<host::Light>()) light->intensity = intensityTemp;
}

void FlashLight::OnUpdate() {
    if (auto* light = getComponent<host::Light>()) light->intensity -= LightMult * host::Time::deltaTime();
}

void FlashLight::reflect(host::Reflector<FlashLight>& r) { r.field("LightMult", &FlashLight::LightMult); }

}  // namespace ZelkWeaponSystem
