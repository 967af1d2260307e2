#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/render/Model.h"

namespace host {

// The parameters of one generated tank model. Lengths in m along z (forward), widths along x.
struct TankStyle {
    // Turret forms: Round (cast, rounded, with a cupola), Box (welded, sloped faces), Bustle (box
    // with an overhanging rear), Open (open-topped walls, no roof), Flat (low and wide, unmanned),
    // Wedge and Casemate (older sloped shapes).
    enum class Turret { Round, Box, Wedge, Casemate, Bustle, Open, Flat };
    enum class Running { Tracks, Wheels };

    std::string name;
    float hullLength = 4.0f;
    float hullWidth = 2.2f;
    float hullHeight = 0.8f;
    float frontSlope = 0.35f;  // fraction of the hull length taken by the sloped glacis
    float sideSlope = 0.0f;    // m the upper hull's sides lean in over its height
    Turret turret = Turret::Round;
    Vec3 turretSize{1.4f, 0.55f, 1.6f};
    float turretForward = 0.0f;  // m, turret ring offset from the hull centre
    float gunLength = 2.6f;      // m
    float gunRadius = 0.08f;     // m
    int guns = 1;                // side-by-side barrels
    bool muzzleBrake = false;
    bool fumeExtractor = false;  // a bulge halfway along the barrel
    Running running = Running::Tracks;
    int wheels = 5;                // road wheels per side
    float trackWidth = 0.45f;      // m
    bool returnRollers = false;    // small rollers carrying the upper run of the track
    bool flotationScreen = false;  // a folded canvas screen around the hull and twin propellers
    Color body{0.33f, 0.40f, 0.22f, 1.0f};
    Color accent{0.20f, 0.24f, 0.14f, 1.0f};          // gun, hatches, fittings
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
// "Hull" (with fenders and fittings), "Turret" (turret ring pivot, with hatch and machine gun)
// with children "Gun" (mantlet pivot, barrel along +z; child "Muzzle", empty, at the barrel tip)
// and "SideBand" (a stripe around the turret drawn with kSideMaterial, which the game recolours
// by side), "TrackLeft" and "TrackRight" (belts, or the tyres of a wheeled carrier, whose
// material uses the "trackBelt" texture scrolling along u), "WheelsLeft" and "WheelsRight" with
// children "Wheel0".."WheelN" (road wheels or hubs), then "Sprocket" and "Idler" on tracked
// models (axles along x, turned about their local x).
// Beyond kLodDistance the hull, turret, gun and band draw simpler meshes (the hull's carrying the
// tracks' and wheels' outline) and the belts and wheels are not drawn.
// The root sits on the ground at the hull centre. Body materials are shared by all tanks of a
// style; each belt gets its own material copy when instantiated, so belts scroll separately.
// The styles are the game's: it registers them at start-up (add).
class TankModels final {
public:
    static constexpr float kLodDistance = 60.0f;  // m
    static constexpr const char* kSideMaterial = "materials/tanks/Side";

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
