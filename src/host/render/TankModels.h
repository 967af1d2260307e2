#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/render/Model.h"

namespace host {

// The parameters of one generated tank model. Lengths in m along z (forward), widths along x.
struct TankStyle {
    enum class Turret { Round, Box, Wedge, Casemate };

    std::string name;
    float hullLength = 4.0f;
    float hullWidth = 2.2f;
    float hullHeight = 0.8f;
    float frontSlope = 0.35f;  // fraction of the hull length taken by the sloped glacis
    Turret turret = Turret::Round;
    Vec3 turretSize{1.4f, 0.55f, 1.6f};
    float turretForward = 0.0f;  // m, turret ring offset from the hull centre
    float gunLength = 2.6f;      // m
    float gunRadius = 0.08f;     // m
    int guns = 1;                // side-by-side barrels
    bool muzzleBrake = false;
    int wheels = 5;            // road wheels per side
    float trackWidth = 0.45f;  // m
    Color body{0.33f, 0.40f, 0.22f, 1.0f};
    Color accent{0.20f, 0.24f, 0.14f, 1.0f};          // turret roof, gun, hatches
    std::string bodyTexture = "textures/camouflage";  // a TextureLibrary name; white when unregistered
    std::string trackTexture = "textures/trackBelt";  // scrolls along u

    // Shared materials by name (MaterialLibrary). Empty: the default names below. A name that
    // exists already is taken as it is; otherwise the model makes the material from the colours
    // and textures above and publishes it under that name.
    std::string bodyMaterial;    // default "materials/tanks/<name>/Body": hull and turret
    std::string accentMaterial;  // default "materials/tanks/<name>/Accent": gun
    std::string trackMaterial;   // default "materials/tanks/<name>/Track": belts (each copies it)
    std::string wheelMaterial;   // default "materials/tanks/<name>/Wheels"

    // The name a material role of this style has: "Body", "Accent", "Track" or "Wheels".
    std::string materialName(std::string_view role) const;
};

// A family of generated tank models by name. Part names (children of the root unless said):
// "Hull", "Turret" (turret ring pivot) with child "Gun" (mantlet pivot, barrel along +z) with
// child "Muzzle" (empty, at the barrel tip), "TrackLeft" and "TrackRight" (belt renderers whose
// material uses the "trackBelt" texture scrolling along u), "WheelsLeft" and "WheelsRight" with
// children "Wheel0".."WheelN" (axles along x, turned about their local x).
// The root sits on the ground at the hull centre. Body materials are shared by all tanks of a
// style; each belt gets its own material copy when instantiated, so belts scroll separately.
// The styles are the game's: it registers them at start-up (add).
class TankModels final {
public:
    // Registers (or replaces) a style under its name.
    static void add(TankStyle style);
    static std::vector<std::string> names();
    // Null for a name nobody registered.
    static const TankStyle* style(std::string_view name);
    // The cached model of a named style; null for an unknown name.
    static std::shared_ptr<const Model> model(std::string_view name);
    // A new model for any style (meshes and materials made afresh).
    static Model build(const TankStyle& style);
};

}  // namespace host
