#pragma once

#include "host/core/Component.h"
#include "host/render/RenderEnvironment.h"

namespace host {

template <class T>
class Reflector;

// A scene's lighting and atmosphere: while enabled, its values are its world's render
// environment (ambient light, sky colours, fog, the fallback sun). The environment goes back to
// the defaults when it is disabled or destroyed.
class RenderSettings final : public Component, public RenderEnvironment {
public:
    // Fields in content files: ambient, skyZenith, skyHorizon, skyGround, fog, fogColor,
    // fogStart, fogEnd, sunDirection, sunColor, sunIntensity.
    static void reflect(Reflector<RenderSettings>& r);

    // Writes the values to the world's render system (call again after editing them).
    void apply() const;

    // When enabled: applies the values.
    void OnEnable() override;
    // When disabled: restores the default environment.
    void OnDisable() override;
};

}  // namespace host
