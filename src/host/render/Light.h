#pragma once

#include "host/core/Math.h"
#include "host/render/Registered.h"

namespace host {

template <class T>
class Reflector;

// A light on its object. Directional: shines along the object's +z (the first enabled one is
// the sun and casts the shadows). Point: at the object's position, fading to zero at range;
// muzzle flashes turn one on with a high intensity for a few frames.
class Light final : public Registered<Light> {
public:
    enum class Type { Directional, Point };

    Light() = default;
    explicit Light(Type type) : type(type) {}
    Type type = Type::Directional;
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;  // m, point lights
    bool shadows = true;  // directional lights

    // Fields in content files: enabled, type, color, intensity, range, shadows.
    static void reflect(Reflector<Light>& r);
};

}  // namespace host
