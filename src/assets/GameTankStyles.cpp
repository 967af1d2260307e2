/*
 * Describes eight tank looks and hands them to TankModels. Some start from the defaults of
 * TankStyle, others from a copy of an earlier look with a few fields replaced, so a change to a
 * base look also reaches those copied from it. The looks gather in a vector and are registered
 * together at the end.
 */
#include "assets/GameTankStyles.h"

#include <vector>

#include "host/render/TankModels.h"

void registerGameTankStyles() {
    using host::TankModels;
    using host::TankStyle;
    using Turret = TankStyle::Turret;
    std::vector<TankStyle> s;
    TankStyle light;
    light.name = "light";
    light.hullLength = 3.4f;
    light.hullWidth = 2.0f;
    light.hullHeight = 0.65f;
    light.turretSize = {1.1f, 0.5f, 1.2f};
    light.gunLength = 1.8f;
    light.gunRadius = 0.06f;
    light.wheels = 4;
    light.trackWidth = 0.38f;
    light.body = {0.62f, 0.55f, 0.38f, 1};
    light.accent = {0.42f, 0.37f, 0.25f, 1};
    // push_back stores a copy, so `light` remains whole as the base of the next look.
    s.push_back(light);

    // Keeps the light hull, its four wheels and its track width; the turret, gun, slope and
    // colours below are its own.
    TankStyle scout = light;
    scout.name = "scout";
    scout.frontSlope = 0.5f;
    scout.turret = Turret::Box;
    scout.turretSize = {1.0f, 0.42f, 1.3f};
    scout.turretForward = -0.2f;
    scout.gunLength = 2.4f;
    scout.gunRadius = 0.05f;
    scout.body = {0.40f, 0.45f, 0.26f, 1};
    scout.accent = {0.26f, 0.30f, 0.17f, 1};
    s.push_back(scout);

    // Starts from the defaults, so the hull, wheels, gun and accent colour not set here come from
    // TankStyle.
    TankStyle medium;
    medium.name = "medium";
    medium.turret = Turret::Wedge;
    medium.turretSize = {1.5f, 0.6f, 1.9f};
    medium.muzzleBrake = true;
    medium.body = {0.30f, 0.40f, 0.20f, 1};
    s.push_back(medium);

    TankStyle assault = medium;
    assault.name = "assault";
    assault.turret = Turret::Box;
    assault.turretSize = {1.7f, 0.6f, 1.8f};
    assault.guns = 2;
    assault.gunRadius = 0.07f;
    assault.gunLength = 2.3f;
    // Must be cleared by hand, since the copy of `medium` brought its muzzle brake along.
    assault.muzzleBrake = false;
    assault.body = {0.45f, 0.47f, 0.48f, 1};
    assault.accent = {0.28f, 0.29f, 0.30f, 1};
    s.push_back(assault);

    TankStyle heavy;
    heavy.name = "heavy";
    heavy.hullLength = 5.2f;
    heavy.hullWidth = 2.7f;
    heavy.hullHeight = 0.95f;
    heavy.frontSlope = 0.25f;
    heavy.turret = Turret::Box;
    heavy.turretSize = {2.0f, 0.75f, 2.3f};
    heavy.turretForward = 0.2f;
    heavy.gunLength = 3.6f;
    heavy.gunRadius = 0.12f;
    heavy.muzzleBrake = true;
    heavy.wheels = 7;
    heavy.trackWidth = 0.55f;
    heavy.body = {0.20f, 0.28f, 0.17f, 1};
    heavy.accent = {0.13f, 0.17f, 0.11f, 1};
    s.push_back(heavy);

    // Shares the heavy hull length and width, seven wheels and muzzle brake, but lowers the hull
    // and moves a casemate further forward, from 0.2 to 0.7.
    TankStyle destroyer = heavy;
    destroyer.name = "destroyer";
    destroyer.hullHeight = 0.8f;
    destroyer.turret = Turret::Casemate;
    destroyer.turretSize = {2.2f, 0.7f, 2.4f};
    destroyer.turretForward = 0.7f;
    destroyer.gunLength = 4.0f;
    destroyer.gunRadius = 0.11f;
    destroyer.body = {0.45f, 0.35f, 0.22f, 1};
    destroyer.accent = {0.30f, 0.23f, 0.14f, 1};
    s.push_back(destroyer);

    // A medium with another turret; like `assault`, it switches off the copied muzzle brake.
    TankStyle desert = medium;
    desert.name = "desert";
    desert.turret = Turret::Round;
    desert.turretSize = {1.6f, 0.6f, 1.8f};
    desert.muzzleBrake = false;
    desert.gunLength = 3.0f;
    desert.body = {0.76f, 0.66f, 0.45f, 1};
    desert.accent = {0.55f, 0.47f, 0.31f, 1};
    s.push_back(desert);

    TankStyle arctic = heavy;
    arctic.name = "arctic";
    arctic.turret = Turret::Wedge;
    arctic.guns = 2;
    // Thinner than the 0.12 of `heavy` for the paired guns; turret size and gun length stay as
    // copied.
    arctic.gunRadius = 0.09f;
    arctic.muzzleBrake = false;
    arctic.body = {0.82f, 0.84f, 0.86f, 1};
    arctic.accent = {0.45f, 0.47f, 0.50f, 1};
    s.push_back(arctic);
    // The vector is not used again, so its elements can be moved from; this needs the non-const
    // reference.
    for (TankStyle& style : s) TankModels::add(std::move(style));
}
