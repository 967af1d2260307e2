#pragma once

#include <string>
#include <vector>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

// Binds a generated tank model (host.TankModel, listed before this component) to the tank's
// components: the gun becomes the Tank's MainGun, the belts and wheels the track animator's, the
// hull and turret the night-mode objects, and the template's own pieces (launchers, muzzle
// points, smoke) move under the model parts they belong to. Parts already set in the template
// are kept.
class TankModelParts final : public host::Behaviour {
public:
    // A template object and the model part (a path under the model, "Turret/Gun/Muzzle") it
    // moves under, keeping its local pose.
    struct Mount {
        host::Ref<host::SceneObject> object;
        std::string part;
        static void reflect(host::Reflector<Mount>& r);
    };
    std::vector<Mount> Mounts;

    static void reflect(host::Reflector<TankModelParts>& r);

    // On creation (after the model is built, before the Tank looks up its parts).
    void OnCreate() override;
};
