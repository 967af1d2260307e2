/*
 * Copies a scene's lighting and fog values into the render system of its world. The whole
 * environment is replaced at once, so edited fields have no effect until apply() runs again, and
 * disabling puts back a default one.
 */
#include "host/render/RenderSettings.h"

#include "host/core/SceneObject.h"
#include "host/core/World.h"
#include "host/render/RenderReflect.h"
#include "host/render/RenderSystem.h"

namespace host {

namespace {

// Null while the component has no scene object; both callers test the result and then do nothing.
RenderSystem* renderSystemOf(const Component& component) {
    return component.sceneObject() ? component.sceneObject()->world().service<RenderSystem>() : nullptr;
}

}  // namespace

void RenderSettings::reflect(Reflector<RenderSettings>& r) {
    using E = RenderEnvironment;
    r.field<Color>("ambient", &E::ambient).field<Color>("skyZenith", &E::skyZenith);
    r.field<Color>("skyHorizon", &E::skyHorizon).field<Color>("skyGround", &E::skyGround);
    r.field<bool>("fog", &E::fog).field<Color>("fogColor", &E::fogColour);
    r.field<float>("fogStart", &E::fogStart).field<float>("fogEnd", &E::fogEnd);
    r.field<Vec3>("sunDirection", &E::sunDirection).field<Color>("sunColor", &E::sunColour);
    r.field<float>("sunIntensity", &E::sunIntensity);
}

void RenderSettings::apply() const {
    // The cast selects the RenderEnvironment base, so only that part is copied.
    if (RenderSystem* render = renderSystemOf(*this))
        render->environment() = static_cast<const RenderEnvironment&>(*this);
}

void RenderSettings::OnEnable() { apply(); }

void RenderSettings::OnDisable() {
    if (RenderSystem* render = renderSystemOf(*this)) render->environment() = RenderEnvironment{};
}

}  // namespace host
