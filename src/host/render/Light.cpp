/*
 * Binds content-file names to a light's members; enabled_ is inherited, so its field type is
 * spelled out.
 */
#include "host/render/Light.h"

#include "host/render/RenderReflect.h"

namespace host {

void Light::reflect(Reflector<Light>& r) {
    r.field<bool>("enabled", &Light::enabled_).field("type", &Light::type).field("color", &Light::color);
    r.field("intensity", &Light::intensity).field("range", &Light::range).field("shadows", &Light::shadows);
}

}  // namespace host
