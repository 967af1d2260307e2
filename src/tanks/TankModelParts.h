#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"
#include "host/render/Material.h"

// Binds a generated tank model (host.TankModel, listed before this component) to the tank's
// components: the gun becomes the Tank's MainGun, the belts and wheels the track animator's, the
// hull and turret the night-mode objects, and the template's own pieces (launchers, muzzle
// points, smoke) move under the model parts they belong to. Parts already set in the template
// are kept. The turret's side band takes the colour of the tank's side (its tag), and when the
// tank dies a burnt copy of its model stays where it was, turret and gun as they were aimed.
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

    static constexpr float kWreckSeconds = 12.0f;  // s, as long as the death effect's smoke
    static constexpr const char* kBurntMaterial = "materials/tanks/Burnt";

    // On creation (after the model is built, before the Tank looks up its parts).
    void OnCreate() override;
    // Before the first frame, when spawners and choosers have tagged the tank: the band's colour.
    void OnStart() override;
    // Receives "OnDead" from the dying tank's health: leaves the wreck.
    void OnDead();
    const host::MethodTable& methods() const override;

    // The shared side material for a tag ("Enemy", "Team", "Player"; anything else: the player's).
    static std::shared_ptr<host::Material> sideMaterial(std::string_view tag);

private:
    host::SceneObject* model() const;
};
