#include "assets/GameTankStyles.h"

#include <vector>

#include "host/render/TankModels.h"

void registerGameTankStyles() {
    using host::TankModels;
    using host::TankStyle;
    using Turret = TankStyle::Turret;
    std::vector<TankStyle> s;

    // M3A3 Stuart: a light tank, tall and short, a small welded turret with sloped faces.
    TankStyle light;
    light.name = "light";
    light.hullLength = 3.4f;
    light.hullWidth = 2.0f;
    light.hullHeight = 0.65f;
    light.frontSlope = 0.3f;
    light.sideSlope = 0.12f;
    light.turret = Turret::Box;
    light.turretSize = {1.1f, 0.5f, 1.2f};
    light.gunLength = 1.8f;
    light.gunRadius = 0.06f;
    light.wheels = 4;
    light.trackWidth = 0.38f;
    light.returnRollers = true;
    light.body = {0.62f, 0.55f, 0.38f, 1};
    light.accent = {0.42f, 0.37f, 0.25f, 1};
    s.push_back(light);

    // M4 Duplex: a medium tank carrying its folded flotation screen and twin propellers.
    TankStyle scout;
    scout.name = "scout";
    scout.hullLength = 3.4f;
    scout.hullWidth = 2.0f;
    scout.hullHeight = 0.65f;
    scout.frontSlope = 0.3f;
    scout.turret = Turret::Round;
    scout.turretSize = {1.0f, 0.42f, 1.3f};
    scout.turretForward = -0.2f;
    scout.gunLength = 2.4f;
    scout.gunRadius = 0.05f;
    scout.wheels = 6;
    scout.trackWidth = 0.36f;
    scout.returnRollers = true;
    scout.flotationScreen = true;
    scout.body = {0.40f, 0.45f, 0.26f, 1};
    scout.accent = {0.26f, 0.30f, 0.17f, 1};
    s.push_back(scout);

    // M4A1: the medium tank, a cast rounded turret on a long hull with three bogies a side.
    TankStyle medium;
    medium.name = "medium";
    medium.hullLength = 4.0f;
    medium.hullWidth = 2.2f;
    medium.hullHeight = 0.8f;
    medium.frontSlope = 0.32f;
    medium.sideSlope = 0.04f;
    medium.turret = Turret::Round;
    medium.turretSize = {1.5f, 0.6f, 1.9f};
    medium.gunLength = 2.6f;
    medium.gunRadius = 0.08f;
    medium.muzzleBrake = true;
    medium.wheels = 6;
    medium.trackWidth = 0.42f;
    medium.returnRollers = true;
    medium.body = {0.30f, 0.40f, 0.20f, 1};
    s.push_back(medium);

    // M1128 MGS: a wheeled gun carrier, low and angular, its long gun on a flat unmanned turret.
    TankStyle assault;
    assault.name = "assault";
    assault.running = TankStyle::Running::Wheels;
    assault.hullLength = 4.0f;
    assault.hullWidth = 2.2f;
    assault.hullHeight = 0.8f;
    assault.frontSlope = 0.3f;
    assault.sideSlope = 0.18f;
    assault.turret = Turret::Flat;
    assault.turretSize = {1.7f, 0.6f, 1.8f};
    assault.gunLength = 2.3f;
    assault.gunRadius = 0.07f;
    assault.muzzleBrake = true;
    assault.fumeExtractor = true;
    assault.wheels = 4;
    assault.body = {0.45f, 0.47f, 0.48f, 1};
    assault.accent = {0.28f, 0.29f, 0.30f, 1};
    s.push_back(assault);

    // M5A1 Stuart: the later light tank, a steep single glacis and a turret with a rear bustle.
    TankStyle heavy;
    heavy.name = "heavy";
    heavy.hullLength = 5.2f;
    heavy.hullWidth = 2.7f;
    heavy.hullHeight = 0.95f;
    heavy.frontSlope = 0.42f;
    heavy.sideSlope = 0.22f;
    heavy.turret = Turret::Bustle;
    heavy.turretSize = {2.0f, 0.75f, 2.3f};
    heavy.turretForward = 0.2f;
    heavy.gunLength = 3.6f;
    heavy.gunRadius = 0.12f;
    heavy.wheels = 4;
    heavy.trackWidth = 0.52f;
    heavy.returnRollers = true;
    heavy.body = {0.20f, 0.28f, 0.17f, 1};
    heavy.accent = {0.13f, 0.17f, 0.11f, 1};
    s.push_back(heavy);

    // M35 GMC: an open-topped gun carriage, steeply sloped hull sides and a long gun.
    TankStyle destroyer;
    destroyer.name = "destroyer";
    destroyer.hullLength = 5.2f;
    destroyer.hullWidth = 2.7f;
    destroyer.hullHeight = 0.8f;
    destroyer.frontSlope = 0.36f;
    destroyer.sideSlope = 0.32f;
    destroyer.turret = Turret::Open;
    destroyer.turretSize = {2.2f, 0.7f, 2.4f};
    destroyer.turretForward = 0.7f;
    destroyer.gunLength = 4.0f;
    destroyer.gunRadius = 0.11f;
    destroyer.wheels = 6;
    destroyer.trackWidth = 0.5f;
    destroyer.returnRollers = true;
    destroyer.body = {0.45f, 0.35f, 0.22f, 1};
    destroyer.accent = {0.30f, 0.23f, 0.14f, 1};
    s.push_back(destroyer);

    TankStyle desert = medium;
    desert.name = "desert";
    desert.muzzleBrake = false;
    desert.gunLength = 3.0f;
    desert.body = {0.76f, 0.66f, 0.45f, 1};
    desert.accent = {0.55f, 0.47f, 0.31f, 1};
    s.push_back(desert);

    TankStyle arctic = heavy;
    arctic.name = "arctic";
    arctic.body = {0.82f, 0.84f, 0.86f, 1};
    arctic.accent = {0.45f, 0.47f, 0.50f, 1};
    s.push_back(arctic);
    for (TankStyle& style : s) TankModels::add(std::move(style));
}
